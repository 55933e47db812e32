#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {
class Label;
class LabelButton;
class TimerLabel;
class WidgetDependencyContainer;
}  // namespace Tessark::UI

namespace Taviolo {

class FeatureLockController;
class PassportSeasonUtility;

/// The panel above the season-pass offers: whether the pass is open, the running or next season with its
/// countdown, and the ways to the pass and to its explanation.
class StorePassportWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void TickUpdate();
    void Shutdown();

private:
    void SetPassportSeason();
    void InfoClicked();
    void CurrentSeasonClicked();

    Ref<LocalizationManager> _lm;
    Ref<PassportSeasonUtility> _passportSeasonUtility;
    Ref<FeatureLockController> _featureLockController;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<TimerLabel> _passportSeasonUiTimerLabel;
    Ref<TimerLabel> _nextPassportSeasonUiTimerLabel;

    SERIALIZED(Ref<SceneObject>, _unlockedPanel);
    SERIALIZED(Ref<SceneObject>, _lockedPanel);
    /// What the locked panel says: the level that opens the season pass, or that it is not available.
    SERIALIZED_OPTIONAL(Ref<Label>, _lockedLabel);
    SERIALIZED(Ref<SceneObject>, _passportActiveContainer);
    SERIALIZED(Ref<SceneObject>, _passportInactiveContainer);
    SERIALIZED(Ref<Label>, _passportNameLabel);
    SERIALIZED(Ref<SceneObject>, _timerFrame);
    SERIALIZED(Ref<Label>, _passportSeasonTimerLabel);
    SERIALIZED(Ref<Label>, _nextPassportSeasonTimerLabel);
    SERIALIZED(Ref<LabelButton>, _currentSeasonButton);
    SERIALIZED(Ref<Button>, _infoButton);
};

}  // namespace Taviolo

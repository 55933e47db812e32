#pragma once

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Tessark::UI {

class InteractableOverrideButton;
class Label;
class TimerLabel;
class WidgetDependencyContainer;

/// Hides a button's captions behind a countdown, and keeps its clicks back until that has run out.
class ButtonCooldown final : public Component {
public:
    Action ClickedOnCooldown;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void ResetState();

    /// The owner calls it every frame.
    void TickUpdate();

    /// `endTime` is the moment at which the cooldown ends.
    void SetCooldownElapsedTime(DateTime endTime);

    bool HasExpired() const;
    TimeSpan TimeRemaining() const;

    void OnFieldsLoaded() override;

private:
    void ShowTimer(bool show);

    /// Defaults to the button on the same object.
    SERIALIZED_OPTIONAL(Ref<InteractableOverrideButton>, _button);
    SERIALIZED(Ref<Label>, _timerLabel);

    Ref<TimerLabel> _uiTimerLabel;
};

}  // namespace Tessark::UI

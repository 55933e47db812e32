/*
 * Declares a widget driven from two sides: its owner calls SetEntrance, Initialize and Shutdown,
 * while dispatched actions change the lock icon during an unlock.
 */
#pragma once

#include <optional>

#include "app/kit/widgets/draggable_button.h"
#include "app/kit/widgets/ui_hover_over_scene_object.h"
#include "engine/core/date_time.h"
#include "engine/ui/ui_component.h"
#include "events/expedition/floor_select/expedition_floor_select_actions.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class FloorSelectEntrance;

/// The name, progress and lock of one floor, kept over its entrance on screen; tapping an open floor enters
/// it. With a negative depth it is the single widget of the difficulty select.
class ExpeditionFloorWidget final
    : public UiComponent,
      public Handles<DExpeditionFloorSelectSetUnlockedAction, DExpeditionFloorSelectPrepareForUnlockAction> {
public:
    // A null entrance still stores the depth and leaves the hover target as it was.
    void SetEntrance(const Ref<FloorSelectEntrance>& entrance, int floorDepth);
    // Progress is a share from 0 to 1. An empty unlockTime hides the countdown, whatever the
    // unlocked flag says.
    void Initialize(const Ref<LocalizationManager>& lm, const Ref<DispatchSystem>& dispatch, bool unlocked,
                    int numberOfFloors, float progress, std::optional<DateTime> unlockTime);
    void Shutdown();

    int FloorDepth() const { return _floorDepth; }
    // Answers what Initialize was given; the unlock actions touch the icon alone.
    bool IsLocked() const { return _locked; }

private:
    void HandleDispatchAction(DExpeditionFloorSelectSetUnlockedAction action) override;
    void HandleDispatchAction(DExpeditionFloorSelectPrepareForUnlockAction action) override;
    void OnUpdate() override;
    void Clicked();

    SERIALIZED(Ref<SceneObject>, _lockIcon);
    // Zero-based, and compared with the floor in each unlock action to tell whether it concerns
    // this widget.
    SERIALIZED(int, _floorDepth);
    SERIALIZED(Ref<Label>, _floorLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _progressLabel);
    SERIALIZED(Ref<Label>, _unlocksIn);
    SERIALIZED(Ref<Label>, _unlocksInTime);
    SERIALIZED(Ref<DraggableButton>, _button);
    SERIALIZED_OPTIONAL(Ref<UIHoverOverSceneObject>, _uiHover);
    SERIALIZED(Ref<SceneObject>, _unlocksInContainer);

    bool _locked = true;
    Ref<DispatchSystem> _dispatch;
    // Set only while there is an unlock time to count down to; null otherwise, which OnUpdate
    // checks.
    Ref<TimerLabel> _unlockIn;
};

}  // namespace Taviolo

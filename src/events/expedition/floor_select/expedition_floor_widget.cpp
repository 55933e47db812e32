/*
 * Fills one floor's label, lock icon, progress and countdown, and turns a tap into a dispatched
 * action. SetEntrance comes before Initialize for a floor's widget, because the stored depth picks
 * the label text and later the action a tap sends. Initialize registers with the dispatch and
 * Shutdown undoes that. In between, OnUpdate keeps the countdown moving and the two handlers
 * switch the lock icon for the floor whose depth matches.
 */
#include "events/expedition/floor_select/expedition_floor_widget.h"

#include "events/expedition/floor_select/floor_select_entrance.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionFloorWidget);

void ExpeditionFloorWidget::SetEntrance(const Ref<FloorSelectEntrance>& entrance, int floorDepth) {
    _floorDepth = floorDepth;
    if (_uiHover && entrance) {
        _uiHover->SetTarget(entrance->WidgetAnchor()->GetSceneObject());
    }
}

void ExpeditionFloorWidget::Initialize(const Ref<LocalizationManager>& lm,
                                       const Ref<DispatchSystem>& dispatch, bool unlocked, int numberOfFloors,
                                       float progress, std::optional<DateTime> unlockTime) {
    dispatch->Register(this);
    _locked = !unlocked;
    _dispatch = dispatch;
    // Depths count from zero but the label counts from one: depth 0 of 5 floors passes 1 and 5 to
    // the text.
    _floorLabel->SetText(_floorDepth < 0
                             ? lm->Localize("CLUB_EXPEDITION_SELECT_DIFFICULTY")
                             : lm->Localize("CLUB_EXPEDITION_FLOOR_LABEL", _floorDepth + 1, numberOfFloors));
    _lockIcon->SetActive(_floorDepth >= 0 && _locked);
    // Cleared first, so that calling Initialize again does not stack a second handler; a locked
    // floor is left with none and ignores taps.
    _button->OnClick.Clear();
    if (!_locked) {
        _button->OnClick.Add({this, &ExpeditionFloorWidget::Clicked});
    }
    _button->Initialize(dispatch);
    if (_progressLabel) {
        _progressLabel->GetSceneObject()->SetActive(progress > 0.0f);
        // Progress is a share that is shown as a percentage: 0.25 becomes 25, and zero hides the
        // label.
        if (progress > 0.0f) {
            _progressLabel->SetText(lm->Localize("CLUB_EXPEDITION_FLOOR_PROGRESS", progress * 100.0f));
        }
    }
    if (!unlockTime) {
        _unlocksInContainer->SetActive(false);
        _unlockIn = nullptr;
        return;
    }
    _unlocksInContainer->SetActive(true);
    // The countdown takes precedence over the progress, even when the label was switched on just
    // above.
    if (_progressLabel) {
        _progressLabel->GetSceneObject()->SetActive(false);
    }
    _unlocksIn->SetText(lm->Localize("CAMPAIGN_UNLOCKS_IN"));
    _unlockIn = New<TimerLabel>(_unlocksInTime, lm, "");
    _unlockIn->SetExpireTimeUtc(*unlockTime);
    // Ticked once here so that the time is written without waiting for the next OnUpdate.
    _unlockIn->TickUpdate();
}

void ExpeditionFloorWidget::Clicked() {
    if (!_dispatch) {
        return;
    }
    if (_floorDepth < 0) {
        _dispatch->Dispatch(
            DExpeditionFloorSelectViewAction{DExpeditionFloorSelectViewAction::Type::SelectDifficulty});
    } else {
        _dispatch->Dispatch(DExpeditionFloorSelectedAction{_floorDepth});
    }
}

void ExpeditionFloorWidget::OnUpdate() {
    if (_unlockIn) {
        _unlockIn->TickUpdate();
    }
}

void ExpeditionFloorWidget::HandleDispatchAction(DExpeditionFloorSelectPrepareForUnlockAction action) {
    if (action.Floor == _floorDepth) {
        _lockIcon->SetActive(false);
    }
}

void ExpeditionFloorWidget::HandleDispatchAction(DExpeditionFloorSelectSetUnlockedAction action) {
    if (action.Floor == _floorDepth) {
        _lockIcon->SetActive(!action.Unlocked);
    }
}

void ExpeditionFloorWidget::Shutdown() {
    _button->OnClick.Clear();
    _unlockIn = nullptr;
    if (_dispatch) {
        // Dropping the reference afterwards makes a second Shutdown skip the unregistering and a
        // late Clicked do nothing.
        _dispatch->Unregister(this);
        _dispatch = nullptr;
    }
}

}  // namespace Taviolo

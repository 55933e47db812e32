/*
 * Lets the player step through the hours 1 to 24 and send the chosen one. The view keeps the
 * stored hour, the chosen hour and the changes left, and whatever alters one of them ends in
 * UpdateSaveButton. Saving only dispatches an action; the stored hour moves when
 * SetCurrentKothPayoutHour is called again.
 */
#include "app/settings/time_settings_view.h"

#include "engine/scene/scene_object.h"
#include "framework/input/ui_input_squish.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

REGISTER_VIEW(TimeSettingsView);

std::pair<const char*, uint64_t> TimeSettingsView::PayoutTimeText(uint64_t hour) {
    // On a twelve-hour clock 24 is midnight: it reads as 12 in the morning, 12 as 12 in the
    // evening, and 13 as 1 in the evening.
    const char* key = hour == MAX_UTC_HOUR || hour < UTC_AM_TO_PM_HOUR_ROLLOVER
                          ? "TIME_SETTINGS_MORNING_TIME_LABEL"
                          : "TIME_SETTINGS_EVENING_TIME_LABEL";
    return {key, hour <= UTC_AM_TO_PM_HOUR_ROLLOVER ? hour : hour - UTC_AM_TO_PM_HOUR_ROLLOVER};
}

void TimeSettingsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _saveButtonSquish = Fields().SaveTimeOffsetButton->GetComponent<UiInputSquish>();
    // The hour is read at the tap, not when the handler is added. Both directions wrap: left from
    // 1 gives 24, right from 24 gives 1.
    Fields().CycleLeftButton->Clicked.Add({this, [this] { Cycle(CycleLeft(_currentHour)); }});
    Fields().CycleRightButton->Clicked.Add({this, [this] { Cycle(CycleRight(_currentHour)); }});
    Fields().SaveTimeOffsetButton->Clicked.Add({this, &TimeSettingsView::SaveClicked});
}

void TimeSettingsView::SetCurrentKothPayoutHour(uint64_t hour) {
    _currentHour = hour;
    _initialHour = hour;
    SetPayoutTimeLabel(Fields().CurrentTimeOffsetLabel, hour);
    SetPayoutTimeLabel(Fields().NewTimeOffsetLabel, hour);
    UpdateSaveButton();
}

void TimeSettingsView::SetChangesRemaining(uint64_t changesRemaining) {
    _changesRemaining = changesRemaining;
    Fields().ChangesRemainingLabel->SetText(
        _lm->Localize("TIME_SETTINGS_CHANGES_REMAINING", changesRemaining));
    UpdateSaveButton();
}

void TimeSettingsView::SetPayoutTimeLabel(const Ref<Label>& label, uint64_t hour) {
    const auto [key, shown] = PayoutTimeText(hour);
    label->SetText(_lm->Localize(key, shown));
}

void TimeSettingsView::Cycle(uint64_t hour) {
    _currentHour = hour;
    SetPayoutTimeLabel(Fields().NewTimeOffsetLabel, hour);
    UpdateSaveButton();
}

void TimeSettingsView::UpdateSaveButton() {
    const bool canSave = _currentHour != _initialHour && _changesRemaining > 0;
    Fields().SaveTimeOffsetButton->SetInteractable(canSave);
    if (_saveButtonSquish) {
        _saveButtonSquish->SetEnabled(canSave);
    }
}

void TimeSettingsView::SaveClicked() {
    // Greyed while there is nothing to save, or no change left: the tap says which.
    if (!Fields().SaveTimeOffsetButton->IsInteractable()) {
        // With no changes left, that message wins even if the hour is also the same. While a save
        // is under way neither holds, and the tap stays silent.
        if (_changesRemaining == 0 || _currentHour == _initialHour) {
            _dispatchSystem->Dispatch(
                DAlertTextAction{_lm->Localize(_changesRemaining == 0 ? "TIME_SETTINGS_SAVE_NO_CHANGES_LEFT"
                                                                      : "TIME_SETTINGS_SAVE_SAME_HOUR")});
        }
        return;
    }
    // Greyed before the dispatch, so a second tap can't send the same change again.
    Fields().SaveTimeOffsetButton->SetInteractable(false);
    if (_saveButtonSquish) {
        _saveButtonSquish->SetEnabled(false);
    }
    _dispatchSystem->Dispatch(
        DTimeSettingsViewAction{DTimeSettingsViewAction::Type::ChangeKothTimeOffset, _currentHour});
}

}  // namespace Taviolo

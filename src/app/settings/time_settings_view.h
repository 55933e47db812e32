#pragma once

#include <cstdint>

#include "app/model/settings_actions.h"
#include "framework/popups/popup_view.h"

namespace Tessark {
class UiInputSquish;
}

namespace Taviolo {

/// Moves the hour of the day at which the hill pays out, a limited number of times.
class TimeSettingsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, CycleLeftButton);
        SERIALIZED(Ref<Button>, CycleRightButton);
        SERIALIZED(Ref<Button>, SaveTimeOffsetButton);
        SERIALIZED(Ref<Label>, ChangesRemainingLabel);
        SERIALIZED(Ref<Label>, CurrentTimeOffsetLabel);
        SERIALIZED(Ref<Label>, NewTimeOffsetLabel);
    };

    static constexpr uint64_t MAX_UTC_HOUR = 24;
    static constexpr uint64_t MIN_UTC_HOUR = 1;
    static constexpr uint64_t UTC_AM_TO_PM_HOUR_ROLLOVER = 12;

    /// The text key and the number that an hour reads as: 1 to 11 and 24 in the morning, 12 to 23 in the
    /// evening.
    static std::pair<const char*, uint64_t> PayoutTimeText(uint64_t hour);
    static uint64_t CycleLeft(uint64_t hour) { return hour <= MIN_UTC_HOUR ? MAX_UTC_HOUR : hour - 1; }
    static uint64_t CycleRight(uint64_t hour) { return hour >= MAX_UTC_HOUR ? MIN_UTC_HOUR : hour + 1; }

    /// Both the stored and the chosen hour.
    void SetCurrentKothPayoutHour(uint64_t hour);
    void SetChangesRemaining(uint64_t changesRemaining);
    uint64_t ChosenHour() const { return _currentHour; }

    /// Save takes taps while the hour chosen differs from the stored one and changes are left: again after a
    /// save that failed.
    void UpdateSaveButton();

private:
    void ViewAssetLoaded() override;
    void SetPayoutTimeLabel(const Ref<Label>& label, uint64_t hour);
    void Cycle(uint64_t hour);
    void SaveClicked();

    uint64_t _currentHour = 0;
    uint64_t _initialHour = 0;
    uint64_t _changesRemaining = 0;
    Ref<UiInputSquish> _saveButtonSquish;
};

}  // namespace Taviolo

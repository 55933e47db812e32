#pragma once

#include <vector>

#include "events/daily/login/daily_calendar_view.h"
#include "framework/controls/cost_button.h"

namespace Taviolo {

class CostController;
class FeatureLockController;

/// The month's calendar of daily login rewards, the selected slot's reward, and the buttons that its state
/// calls for. The player's progress is read from the player record each time.
class DailyLoginView final : public ADailyCalendarView {
public:
    using DayState = DailyLoginDayState;

    VIEW_FIELDS(ADailyCalendarView) {
        SERIALIZED(Ref<DailyLoginListItem>, DailyLoginListItemArchetype);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<SceneObject>, InfoContainer);
        SERIALIZED(Ref<Button>, InfoContainerCloseButton);
        SERIALIZED(Ref<Button>, ClaimDailyLoginButton);
        SERIALIZED(Ref<Button>, ClaimDailyLoginBonusButton);
        SERIALIZED(Ref<Label>, ClaimDailyLoginBonusLabel);
        SERIALIZED(Ref<Button>, VipButton);
        SERIALIZED(Ref<Button>, WatchVideoButton);
        SERIALIZED(Ref<CostButton>, BuyExpiredDailyLoginButton);
        SERIALIZED(Ref<Label>, AvailableInLabel);
        SERIALIZED(Ref<Label>, BuybackBlockedByPreviousDayLabel);
        SERIALIZED(Ref<SceneObject>, BonusEligibilityContainer);
        SERIALIZED(Ref<RectTransform>, SelectedBorder);
    };

    void Initialize(const Message<Serverproto::DailyLogin>& dailyLogin);
    /// Sets every slot's state from the player's status.
    void UpdateData();
    void ShowScrim(bool show);
    DayState GetCalendarDayState(int calendarDay);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void SelectListItem(const Ref<DailyLoginListItem>& listItem) override;
    Ref<RectTransform> ClaimButtonTransform() const override;

private:
    void SetListItemState(const Ref<DailyLoginListItem>& listItem);
    void ToggleInfoContainer();
    void ClaimClicked();
    void ClaimBonusClicked();
    void BuyExpiredClicked();
    /// The days from today to the slot, for a later slot.
    int DaysUntil(const DailyLoginListItem& listItem) const;

    Inject<CostController> _costController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Message<Serverproto::DailyLogin> _dailyLogin;
};

}  // namespace Taviolo

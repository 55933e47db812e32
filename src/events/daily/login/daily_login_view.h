#pragma once

#include <vector>

#include "events/daily/login/daily_login_list_item.h"
#include "framework/controls/cost_button.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Engine {
class RawImage;
}

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class CostController;
class FeatureLockController;
class GamedataDomainController;
class InventoryItemUtil;
class PlayerDomainController;
struct DDailyLoginListItemAction;

/// The month's calendar of daily login rewards, the selected slot's reward, and the buttons that its state
/// calls for. The player's progress is read from the player record each time.
class DailyLoginView final : public APopupView, public Handles<DDailyLoginListItemAction> {
public:
    using DayState = DailyLoginDayState;

    VIEW_FIELDS(APopupView) {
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
        SERIALIZED(Ref<RawImage>, DetailsRewardImage);
        SERIALIZED(Ref<Label>, MonthLabel);
        SERIALIZED(Ref<Label>, DetailsRewardCount);
        SERIALIZED(Ref<Label>, DetailsRewardName);
        SERIALIZED(Ref<Label>, DetailsRewardDescription);
        SERIALIZED(Ref<Label>, AvailableInLabel);
        SERIALIZED(Ref<Label>, BuybackBlockedByPreviousDayLabel);
        SERIALIZED(Ref<SceneObject>, BonusEligibilityContainer);
        SERIALIZED(Ref<RectTransform>, SelectedBorder);
        SERIALIZED(Ref<SceneObject>, Scrim);
    };

    bool WillHandleBackButton() const override { return false; }

    void Initialize(const Message<Serverproto::DailyLogin>& dailyLogin);
    /// Sets every slot's state from the player's status.
    void UpdateData();
    /// Clamped to the calendar.
    void SelectIndex(int index);
    void CelebrateRewards(const Serverproto::InventoryDelta& delta);
    /// Closes the page and lets the popup move on.
    void CloseAndMoveOn();
    void ShowScrim(bool show);
    DayState GetCalendarDayState(int calendarDay);

    const std::vector<Ref<DailyLoginListItem>>& Slots() const { return _listItems; }
    const Ref<DailyLoginListItem>& SelectedItem() const { return _selectedItem; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DDailyLoginListItemAction action) override;

    void InitializeDailyLoginListItem(const Ref<DailyLoginListItem>& listItem, int index);
    void SetListItemState(const Ref<DailyLoginListItem>& listItem);
    void SelectListItem(const Ref<DailyLoginListItem>& listItem);
    void ToggleInfoContainer();
    void ClaimClicked();
    void ClaimBonusClicked();
    void BuyExpiredClicked();
    /// The days from today to the slot, for a later slot.
    int DaysUntil(const DailyLoginListItem& listItem) const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<CostController> _costController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    Message<Serverproto::DailyLogin> _dailyLogin;
    std::vector<Ref<DailyLoginListItem>> _listItems;
    Ref<DailyLoginListItem> _selectedItem;
    Ref<SingleAssetRegistry> _detailsRegistry;
};

}  // namespace Taviolo

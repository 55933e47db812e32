#pragma once

#include <vector>

#include "events/daily/login/daily_login_list_item.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Engine {
class RawImage;
}

namespace Gamedata {
struct StreakReward;
}

namespace Tessark {
class Procrastinator;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryItemUtil;
class PlayerDomainController;
struct DDailyLoginListItemAction;

/// A streak's calendar: its first set of rewards, then the rest once the streak has come that far, with
/// the selected reward and the button that claims it while it is unlocked.
class StreakRewardView final : public APopupView, public Handles<DDailyLoginListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<DailyLoginListItem>, DailyLoginListItemType);
        SERIALIZED(Ref<DailyLoginListItem>, DailyLoginListItemSevenDayType);
        SERIALIZED(Ref<Label>, MonthLabel);
        SERIALIZED(Ref<Label>, FirstHeaderLabel);
        SERIALIZED(Ref<Label>, SecondHeaderLabel);
        SERIALIZED(Ref<RawImage>, DetailsRewardImage);
        SERIALIZED(Ref<Label>, DetailsRewardCount);
        SERIALIZED(Ref<Label>, DetailsRewardName);
        SERIALIZED(Ref<Label>, DetailsRewardDescription);
        SERIALIZED(Ref<RectTransform>, SelectedBorder);
        SERIALIZED(Ref<RectTransform>, SelectedBorderWeekly);
        SERIALIZED(Ref<Button>, ClaimButton);
        SERIALIZED(Ref<SceneObject>, Scrim);
        SERIALIZED(Ref<SceneObject>, MaskSevenDay);
        SERIALIZED(Ref<SceneObject>, MonthlyCalendarRoot);
    };

    /// How long the page waits before it selects the streak's day.
    static constexpr float INITIAL_SELECTION_DELAY_S = 0.5f;

    bool WillHandleBackButton() const override { return false; }

    void Initialize(const Message<Serverproto::StreakReward>& streakReward);
    void UpdateData();
    /// Marks the reward claimed on the record.
    void UpdateItem(uint64_t index);
    /// Clamped to the calendar.
    void SelectIndex(int index);
    void CelebrateRewards(const Serverproto::InventoryDelta& delta);
    void CloseAndMoveOn();
    void ShowScrim(bool show) {}
    int GetCurrentStreak() const;

    const std::vector<Ref<DailyLoginListItem>>& Slots() const { return _listItems; }
    const Ref<DailyLoginListItem>& SelectedItem() const { return _selectedItem; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DDailyLoginListItemAction action) override;

    void SetInitialSelection();
    void SelectListItem(const Ref<DailyLoginListItem>& listItem);
    void InitializeDailyLoginListItem(const Ref<DailyLoginListItem>& listItem, int index);
    void ClaimClicked();
    bool IsInFirstSet(const DailyLoginListItem& listItem) const { return listItem.Index() < _firstSetCount; }

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    Inject<Procrastinator> _procrastinator{this};
    Message<Serverproto::StreakReward> _streakReward;
    const Gamedata::StreakReward* _definition = nullptr;
    std::vector<Ref<DailyLoginListItem>> _listItems;
    Ref<DailyLoginListItem> _selectedItem;
    int _firstSetCount = 0;
    Ref<SingleAssetRegistry> _detailsRegistry;
};

/// The reward of a streak's day, with the day it was for.
class StreakRewardPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, _streakHeader);
        SERIALIZED(Ref<Label>, _streakDescription);
        SERIALIZED(Ref<RawImage>, _image);
        SERIALIZED(Ref<Label>, _countLabel);
        SERIALIZED(Ref<Label>, _dayLabel);
    };

    void SetItem(const Message<Serverproto::InventoryDelta>& rewards, uint64_t streak, bool isFirstMilestone);

protected:
    void ViewShuttingDown() override;

private:
    Inject<GamedataDomainController> _gamedataDc{this};
    std::vector<Serverproto::InventoryItem> _items;
    Ref<SingleAssetRegistry> _registry;
};

}  // namespace Taviolo

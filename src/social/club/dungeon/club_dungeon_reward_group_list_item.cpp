/*
 * Shows one named group of rewards as a nested scrolling list and opens the details of a tapped
 * item. SetData stores the group and sets the row count, after which BindReward reads each reward
 * by its index. Taps come back as dispatched actions, so the item is registered with the
 * dispatcher from Initialize until Shutdown.
 */
#include "social/club/dungeon/club_dungeon_reward_group_list_item.h"

#include "framework/dispatch/dispatch_system.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonRewardGroupListItem);

void ClubDungeonRewardGroupListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _rewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &ClubDungeonRewardGroupListItem::BindReward},
        {this, &ClubDungeonRewardGroupListItem::InitializeReward});
    dependencies->DispatchSystem()->Register(this);
}

void ClubDungeonRewardGroupListItem::InitializeReward(const Ref<InventoryItemListItem>& row) {
    row->Initialize(_dependencies, _rewardsScrollRect);
}

void ClubDungeonRewardGroupListItem::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _rewardGroup.Rewards.size()) {
        return;
    }
    const DClubDungeonRewardItem& reward = _rewardGroup.Rewards[static_cast<size_t>(index)];
    row->SetItem(reward.Item, *reward.ItemCount);
}

void ClubDungeonRewardGroupListItem::SetData(const DClubDungeonRewardGroup& rewardGroup) {
    // The group is stored first, since binding a row reads from this member and not from the
    // argument.
    _rewardGroup = rewardGroup;
    _rewardsScrollRect->SetDataCount(static_cast<int>(_rewardGroup.Rewards.size()));
    _nameLabel->SetText(_rewardGroup.Name);
    _highlightedBackground->SetActive(_rewardGroup.IsCurrent);
}

void ClubDungeonRewardGroupListItem::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Inventory rows in other lists dispatch the same action. Only the group whose scroll rect
    // owns the tapped row responds; otherwise one tap would request a popup from each registered
    // group.
    if (action.OwnerIdentifier != Ref<Object>(_rewardsScrollRect)) {
        return;
    }
    const auto context = New<InventoryItemDetailsController::Context>(
        action.ItemId, true, 0, InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
        action.IsVipExclusive);
    _dependencies->DispatchSystem()->Dispatch(
        DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
}

void ClubDungeonRewardGroupListItem::Shutdown() {
    // The dispatcher is reached through the dependencies, so unregistering has to happen before
    // they are released below.
    if (_dependencies) {
        _dependencies->DispatchSystem()->Unregister(this);
    }
    _rewardsScrollRect->Shutdown();
    _dependencies = nullptr;
    _rewardGroup.Rewards.clear();
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo

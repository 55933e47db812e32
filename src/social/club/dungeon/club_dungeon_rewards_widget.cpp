#include "social/club/dungeon/club_dungeon_rewards_widget.h"

#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/club/dungeon/club_dungeon_context.h"
#include "social/club/dungeon/club_dungeon_reward_group_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonRewardsWidget);

void ClubDungeonRewardsWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _rewardGroupsScrollRect->Initialize<ClubDungeonRewardGroupListItem>(
        {this, &ClubDungeonRewardsWidget::BindGroup}, {this, &ClubDungeonRewardsWidget::InitializeGroup});
}

void ClubDungeonRewardsWidget::BindGroup(const Ref<ClubDungeonRewardGroupListItem>& item, int index) {
    if (index >= 0 && static_cast<size_t>(index) < _rewardGroups.size()) {
        item->SetData(_rewardGroups[static_cast<size_t>(index)]);
    }
}

void ClubDungeonRewardsWidget::InitializeGroup(const Ref<ClubDungeonRewardGroupListItem>& item) {
    item->Initialize(_dependencies);
}

void ClubDungeonRewardsWidget::SetData(const ClubDungeonContext& context) {
    SetRewardGroups(context.CurrentRewardsNodeId(), context.DungeonData->reward_groups());
}

void ClubDungeonRewardsWidget::SetRewardGroups(
    uint64_t currentRewardsNodeId,
    const google::protobuf::RepeatedPtrField<Serverproto::ClubDungeonRewardGroup>& groups) {
    _rewardGroups.clear();
    _rewardGroups.reserve(static_cast<size_t>(groups.size()));
    int shownIndex = 0;
    const Ref<LocalizationManager> lm = _dependencies->LocManager();
    for (const Serverproto::ClubDungeonRewardGroup& group : groups) {
        DClubDungeonRewardGroup shown;
        // Players count nodes from 1.
        const uint64_t first = group.start_node_id() + 1;
        const uint64_t last = group.end_node_id() + 1;
        shown.Name = group.start_node_id() == group.end_node_id()
                         ? std::to_string(first)
                         : lm->Localize("CLUB_DUNGEON_REWARD_GROUP_NAME", first, last);
        for (const Serverproto::ItemCount& reward : group.rewards()) {
            if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(reward.item_id())) {
                shown.Rewards.push_back({.Item = item, .ItemCount = Share(reward)});
            }
        }
        shown.IsCurrent =
            group.start_node_id() <= currentRewardsNodeId && group.end_node_id() >= currentRewardsNodeId;
        if (shown.IsCurrent) {
            shownIndex = static_cast<int>(_rewardGroups.size());
        }
        _rewardGroups.push_back(std::move(shown));
    }
    _rewardGroupsScrollRect->SetDataCount(static_cast<int>(_rewardGroups.size()));
    _rewardGroupsScrollRect->GoToIndex(shownIndex);
}

void ClubDungeonRewardsWidget::Show() {
    GetSceneObject()->SetActive(true);
}

void ClubDungeonRewardsWidget::Hide() {
    GetSceneObject()->SetActive(false);
}

bool ClubDungeonRewardsWidget::IsShowing() const {
    return GetSceneObject()->IsActiveSelf();
}

void ClubDungeonRewardsWidget::Shutdown() {
    _rewardGroupsScrollRect->Shutdown();
    _dependencies = nullptr;
    _gamedataDc = nullptr;
    _rewardGroups.clear();
}

}  // namespace Taviolo

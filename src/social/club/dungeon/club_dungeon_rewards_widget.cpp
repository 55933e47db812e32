/*
 * Converts the server's reward groups into display entries and shows them as rows of a scroll
 * list. Initialize has to run first: it keeps the dependencies that each row and the localized
 * range format need, and the game data that resolves item ids. After that, new data rebuilds the
 * stored groups and resets the list's count, and the list's callbacks fill rows from that stored
 * vector.
 */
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
    // An index outside the stored groups leaves the row as it is instead of reading past the
    // vector.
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

ClubDungeonRewardsWidget::Shown ClubDungeonRewardsWidget::BuildRewardGroups(
    uint64_t currentRewardsNodeId,
    const google::protobuf::RepeatedPtrField<Serverproto::ClubDungeonRewardGroup>& groups,
    const GamedataDomainController& gamedata, std::string_view rangeFormat) {
    Shown shown;
    shown.Groups.reserve(static_cast<size_t>(groups.size()));
    for (const Serverproto::ClubDungeonRewardGroup& group : groups) {
        DClubDungeonRewardGroup entry;
        // Players count nodes from 1.
        const uint64_t first = group.start_node_id() + 1;
        const uint64_t last = group.end_node_id() + 1;
        // A group from 4 to 4 is named "5", while one from 0 to 4 passes 1 and 5 to the range
        // format.
        entry.Name = group.start_node_id() == group.end_node_id() ? std::to_string(first)
                                                                  : Format(rangeFormat, first, last);
        for (const Serverproto::ItemCount& reward : group.rewards()) {
            // An item id the game data does not know is left out, but its group stays listed, even
            // if that leaves it with no rewards.
            if (const Gamedata::InventoryItem* item = gamedata.GetInventoryItem(reward.item_id())) {
                entry.Rewards.push_back({.Item = item, .ItemCount = Share(reward)});
            }
        }
        entry.IsCurrent =
            group.start_node_id() <= currentRewardsNodeId && group.end_node_id() >= currentRewardsNodeId;
        // The entry is not pushed yet, so the size is the index it will get: with groups 0 to 4
        // and 5 to 9 and node 7, the second group finds size 1.
        if (entry.IsCurrent) {
            shown.IndexToShow = static_cast<int>(shown.Groups.size());
        }
        shown.Groups.push_back(std::move(entry));
    }
    return shown;
}

void ClubDungeonRewardsWidget::SetRewardGroups(
    uint64_t currentRewardsNodeId,
    const google::protobuf::RepeatedPtrField<Serverproto::ClubDungeonRewardGroup>& groups) {
    Shown shown = BuildRewardGroups(currentRewardsNodeId, groups, *_gamedataDc,
                                    _dependencies->LocManager()->Localize("CLUB_DUNGEON_REWARD_GROUP_NAME"));
    // The groups must be stored before the count is set, since binding a row reads them by index.
    _rewardGroups = std::move(shown.Groups);
    _rewardGroupsScrollRect->SetDataCount(static_cast<int>(_rewardGroups.size()));
    _rewardGroupsScrollRect->GoToIndex(shown.IndexToShow);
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

// SetRewardGroups uses both references released here, so new data needs another Initialize first.
void ClubDungeonRewardsWidget::Shutdown() {
    _rewardGroupsScrollRect->Shutdown();
    _dependencies = nullptr;
    _gamedataDc = nullptr;
    _rewardGroups.clear();
}

}  // namespace Taviolo

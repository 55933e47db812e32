#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubDungeonContext;
class ClubDungeonRewardGroupListItem;
class GamedataDomainController;

/// One item of a reward group, with its game data.
struct DClubDungeonRewardItem {
    const Gamedata::InventoryItem* Item = nullptr;
    Message<Serverproto::ItemCount> ItemCount;
};

/// A reward group as the panel shows it: its node range named for players, and whether the club's furthest
/// node lies in it.
struct DClubDungeonRewardGroup {
    std::string Name;
    bool IsCurrent = false;
    std::vector<DClubDungeonRewardItem> Rewards;
};

/// The dungeon screen's panel of reward groups. It marks the group of the club's furthest node and opens
/// scrolled to it.
class ClubDungeonRewardsWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const ClubDungeonContext& context);
    void SetRewardGroups(
        uint64_t currentRewardsNodeId,
        const google::protobuf::RepeatedPtrField<Serverproto::ClubDungeonRewardGroup>& groups);
    void Show();
    void Hide();
    bool IsShowing() const;
    void Shutdown();

    const std::vector<DClubDungeonRewardGroup>& RewardGroups() const { return _rewardGroups; }

    /// The groups as the panel shows them, in the server's order, and the index of the last one that holds
    /// the node (0 when none does). `rangeFormat` names a range of several nodes by its first and last.
    struct Shown {
        std::vector<DClubDungeonRewardGroup> Groups;
        int IndexToShow = 0;
    };
    static Shown BuildRewardGroups(
        uint64_t currentRewardsNodeId,
        const google::protobuf::RepeatedPtrField<Serverproto::ClubDungeonRewardGroup>& groups,
        const GamedataDomainController& gamedata, std::string_view rangeFormat);

private:
    void BindGroup(const Ref<ClubDungeonRewardGroupListItem>& item, int index);
    void InitializeGroup(const Ref<ClubDungeonRewardGroupListItem>& item);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<GamedataDomainController> _gamedataDc;
    std::vector<DClubDungeonRewardGroup> _rewardGroups;

    SERIALIZED(Ref<WrappedScrollRect>, _rewardGroupsScrollRect);
};

}  // namespace Taviolo

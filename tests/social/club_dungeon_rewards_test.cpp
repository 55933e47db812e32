/*
 * Checks how BuildRewardGroups turns a dungeon's reward groups into the list a player is shown.
 * Each test passes Build a furthest node and a dungeon in text form, then reads the names, the
 * current flags, the index to show or the item rewards from the result.
 */
#include "social/club/dungeon/club_dungeon_rewards_widget.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

constexpr uint64_t GOLD = 1;
constexpr uint64_t GEMS = 2;
constexpr uint64_t UNKNOWN_ITEM = 987654;

class ClubDungeonRewardsTest : public PlayerFixture {
protected:
    // The parsed message is held by the fixture, so it outlasts this call and stays until the next
    // Build replaces it.
    ClubDungeonRewardsWidget::Shown Build(uint64_t furthestNode, const std::string& dungeon) const {
        _dungeon = FromText<Serverproto::ClubDungeon>(dungeon);
        return ClubDungeonRewardsWidget::BuildRewardGroups(furthestNode, _dungeon->reward_groups(),
                                                           *_gamedata, "{0} to {1}");
    }

    static std::vector<bool> Current(const ClubDungeonRewardsWidget::Shown& shown) {
        std::vector<bool> current;
        for (const DClubDungeonRewardGroup& group : shown.Groups) {
            current.push_back(group.IsCurrent);
        }
        return current;
    }

    // Mutable because Build is const and still stores a new message here.
    mutable Message<Serverproto::ClubDungeon> _dungeon;
};

constexpr const char* THREE_GROUPS =
    "reward_groups [{start_node_id: 0 end_node_id: 4}, {start_node_id: 5 end_node_id: 9},"
    " {start_node_id: 10 end_node_id: 14}]";

TEST_F(ClubDungeonRewardsTest, GroupsAreNamedByTheFloorsThatPlayersCountFromOne) {
    // Node ids start at 0 and names add one, so 4 to 4 becomes the single number "5" and 0 to 9
    // becomes "1 to 10". The groups also keep the order of the message, not that of their start
    // nodes.
    const auto shown =
        Build(0, "reward_groups [{start_node_id: 4 end_node_id: 4}, {start_node_id: 0 end_node_id: 9}]");
    ASSERT_EQ(shown.Groups.size(), 2U);
    EXPECT_EQ(shown.Groups[0].Name, "5");
    EXPECT_EQ(shown.Groups[1].Name, "1 to 10");
}

TEST_F(ClubDungeonRewardsTest, TheGroupOfTheFurthestNodeIsMarkedAndShownFirst) {
    const struct {
        const char* what;
        uint64_t furthest;
        const char* dungeon;
        // One flag per group in message order. Both bounds belong to a group: node 4 marks the
        // group 0 to 4.
        std::vector<bool> current;
        // This is 0 when no group is current too, so it does not prove that the first group is
        // current.
        int indexToShow;
    } cases[] = {
        {"inside the second group", 7, THREE_GROUPS, {false, true, false}, 1},
        {"on the first group's last node", 4, THREE_GROUPS, {true, false, false}, 0},
        {"past every group", UINT64_MAX, THREE_GROUPS, {false, false, false}, 0},
        {"in two overlapping groups, the later is shown",
         6,
         "reward_groups [{start_node_id: 0 end_node_id: 9}, {start_node_id: 5 end_node_id: 9}]",
         {true, true},
         1},
        {"no groups", 3, "", {}, 0},
    };
    for (const auto& c : cases) {
        const auto shown = Build(c.furthest, c.dungeon);
        EXPECT_EQ(Current(shown), c.current) << c.what;
        EXPECT_EQ(shown.IndexToShow, c.indexToShow) << c.what;
    }
}

TEST_F(ClubDungeonRewardsTest, ItemsWithoutGameDataAreLeftOut) {
    // Doubled braces come out of Format as single ones; {0}, {1} and {2} take the item ids.
    const auto shown = Build(
        0, Format("reward_groups [{{start_node_id: 0 end_node_id: 4 rewards [{{item_id: {0} count: 500}},"
                  " {{item_id: {1} count: 3}}, {{item_id: {2} count: 9}}]}}]",
                  GOLD, UNKNOWN_ITEM, GEMS));
    ASSERT_EQ(shown.Groups.size(), 1U);
    const auto& rewards = shown.Groups[0].Rewards;
    ASSERT_EQ(rewards.size(), 2U);
    EXPECT_EQ(rewards[0].ItemCount->item_id(), GOLD);
    EXPECT_EQ(rewards[0].ItemCount->count(), 500U);
    EXPECT_EQ(rewards[1].ItemCount->item_id(), GEMS);
    // The unknown item is not dropped silently: an error is reported as well.
    EXPECT_FALSE(TakeErrors().empty());
}

}  // namespace
}  // namespace Taviolo

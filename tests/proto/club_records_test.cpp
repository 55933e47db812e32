/*
 * Tests the helpers that look up dungeon nodes by position and count defeated war defences. Both
 * build small messages by hand and start from an empty one.
 */
#include "proto/club_records.h"

#include <gtest/gtest.h>

namespace Serverproto {
namespace {

TEST(ClubRecords, DungeonPositionsGiveNodeIdsUpToTheEnd) {
    ClubDungeon dungeon;
    EXPECT_EQ(GetNodeId(dungeon, 0, 0), NODE_ID_PAST_THE_END);

    // Gives map 0 the ids 0 and 1 and map 1 the ids 2 and 3, so 0 is also a real id.
    for (const uint64_t firstId : {0, 2}) {
        ClubDungeonMap& map = *dungeon.add_maps();
        map.add_nodes()->set_id(firstId);
        map.add_nodes()->set_id(firstId + 1);
    }
    EXPECT_EQ(GetNodeId(dungeon, 0, 0), 0u);
    EXPECT_EQ(GetNodeId(dungeon, 1, 1), 3u);
    EXPECT_EQ(GetNodeId(dungeon, 1, 2), NODE_ID_PAST_THE_END);
    EXPECT_EQ(GetNodeId(dungeon, 2, 0), NODE_ID_PAST_THE_END);
    // Only positions beyond the end yield the marker; negative ones throw.
    EXPECT_THROW(GetNodeId(dungeon, -1, 0), std::out_of_range);
    EXPECT_THROW(GetNodeId(dungeon, 0, -1), std::out_of_range);
}

TEST(ClubRecords, DefeatedDefencesAreCountedForEachTeam) {
    ClubWarNodeDetailResponse node;
    EXPECT_EQ(GetNumDefeatedSquadsMax(node), 0u);

    node.add_defenses()->add_defeated_by_team_ids(1);
    node.mutable_defenses(0)->add_defeated_by_team_ids(2);
    node.add_defenses()->add_defeated_by_team_ids(2);
    node.add_defenses()->add_defeated_by_team_ids(2);

    // A defence counts once for every team listed on it, so the first one serves teams 1 and 2.
    // The maximum is the best single team's 3, not the sum of 4.
    EXPECT_EQ(GetNumDefeatedSquadsForTeam(node, 1), 1u);
    EXPECT_EQ(GetNumDefeatedSquadsForTeam(node, 2), 3u);
    EXPECT_EQ(GetNumDefeatedSquadsForTeam(node, 3), 0u);
    EXPECT_EQ(GetNumDefeatedSquadsMax(node), 3u);
}

}  // namespace
}  // namespace Serverproto

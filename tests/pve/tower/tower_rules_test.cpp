/*
 * Checks the rules that decide what a player can do with a tower map: claim its loot, complete it
 * automatically for a price, move on to the next map, and where the list of maps opens. The rules
 * are static calls that take a map or tower and the player's status, so the tests need no fixture
 * and build their messages from text. A run is over when current_node equals the number of nodes,
 * which is three for the map used here.
 */
#include "pve/tower/model/tower_rules.h"

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

namespace Taviolo {
namespace {

// Uses EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
// Text that fails to parse is reported, and the test goes on with whatever was read.
template <class T>
T Parse(const std::string& text) {
    T message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

/// Three nodes of entry costs 2, 3 and 4, completed twice for the loot.
Serverproto::TowerMap Map(const std::string& extra = {}) {
    // The text ends in a space so that extra fields can follow it directly. Map id 1 is the middle
    // one of a tower with three maps.
    return Parse<Serverproto::TowerMap>(
        "id {tower_id: 7 map_id: 1} required_completion_count: 2 "
        "nodes {battleData {entry_cost_count: 2}} nodes {battleData {entry_cost_count: 3}} "
        "nodes {battleData {entry_cost_count: 4}} " +
        extra);
}

TEST(TowerRules, TheLootIsClaimedOnlyOnceTheRunIsOverAndTheMapCompletedOftenEnough) {
    struct Case {
        const char* Status;
        bool Claimable;
        bool MayClaim;
    };
    // IsLootClaimable looks at the completions and whether the loot was already claimed.
    // MayClaimLoot also wants the run to be over, so current_node 1 of 3 separates the two.
    const Case cases[] = {
        {"current_node: 3 times_completed: 1", false, false},
        // Completed often enough, with a run under way: shown as claimable, but nothing is sent.
        {"current_node: 1 times_completed: 2", true, false},
        {"current_node: 3 times_completed: 2", true, true},
        {"current_node: 3 times_completed: 5", true, true},
        {"current_node: 3 times_completed: 2 claimed_progression_loot: true", false, false},
    };
    const Serverproto::TowerMap map = Map();
    for (const Case& test : cases) {
        const auto status = Parse<Serverproto::TowerStatus>(test.Status);
        EXPECT_EQ(TowerRules::IsLootClaimable(map, status), test.Claimable) << test.Status;
        EXPECT_EQ(TowerRules::MayClaimLoot(map, status), test.MayClaim) << test.Status;
    }
    // A count out of reach by more than 31 bits is out of reach all the same.
    Serverproto::TowerMap farOff = Map();
    // Cut to a signed 32-bit number, 2147483650 would be negative, and a single completion would
    // exceed it.
    farOff.set_required_completion_count(2147483650);
    const auto once = Parse<Serverproto::TowerStatus>("current_node: 3 times_completed: 1");
    EXPECT_FALSE(TowerRules::IsLootClaimable(farOff, once));
    EXPECT_FALSE(TowerRules::MayClaimLoot(farOff, once));
}

TEST(TowerRules, AnAutomaticCompletionWithoutAPriceCostsEveryNodesEntry) {
    // No price is set, so the entry costs are added up: 2 + 3 + 4 = 9. A price of 5 replaces the
    // sum.
    EXPECT_EQ(TowerRules::AutoCompleteCost(Map()), 9u);
    EXPECT_EQ(TowerRules::AutoCompleteCost(Map("auto_complete_cost_count: 5")), 5u);
}

TEST(TowerRules, TheNextMapOpensAfterAClaimedRunOfAnyMapButTheLast) {
    // Map ids count from zero, so the last of three maps has id 2.
    const auto tower = Parse<Serverproto::Tower>("maps {} maps {} maps {}");
    const auto done = Parse<Serverproto::TowerStatus>("current_node: 3 claimed_progression_loot: true");
    const auto running = Parse<Serverproto::TowerStatus>("current_node: 2 claimed_progression_loot: true");
    // Both statuses have the loot claimed. Only the node differs: 3 of 3 is a finished run, 2 of 3
    // is not.
    EXPECT_TRUE(TowerRules::IsNextMapAvailable(tower, Map(), done));
    EXPECT_TRUE(TowerRules::ShowsVictoryBanner(Map(), done));
    EXPECT_FALSE(TowerRules::IsNextMapAvailable(tower, Map(), running));
    EXPECT_FALSE(TowerRules::ShowsVictoryBanner(Map(), running));
    const auto last = Map();
    auto finalMap = last;
    finalMap.mutable_id()->set_map_id(2);
    EXPECT_TRUE(TowerRules::IsFinalMap(tower, finalMap));
    EXPECT_FALSE(TowerRules::IsNextMapAvailable(tower, finalMap, done));
    // An id 2^32 past the last map's is not the last map's.
    finalMap.mutable_id()->set_map_id((uint64_t{1} << 32) + 2);
    EXPECT_FALSE(TowerRules::IsFinalMap(tower, finalMap));
    // A tower without maps has no final map.
    EXPECT_FALSE(TowerRules::IsFinalMap(Serverproto::Tower(), Map()));
}

TEST(TowerRules, TheListOpensAtTheFirstMapInPlayButPassesOverAMatchAtItsFirstRow) {
    const auto a0 = Parse<Serverproto::TowerMap>("id {tower_id: 1 map_id: 0}");
    const auto a1 = Parse<Serverproto::TowerMap>("id {tower_id: 1 map_id: 1}");
    const auto b0 = Parse<Serverproto::TowerMap>("id {tower_id: 2 map_id: 0}");
    const std::vector<const Serverproto::TowerMap*> maps = {&a0, &a1, &b0};
    struct Case {
        const char* Statuses;
        int Index;
    };
    // A row matches when it has a status with unclaimed loot, or when it is the last row and has
    // any status. An omitted map_id reads as 0. In the first case row 0 is claimed and passed
    // over, so row 1 matches. In the final case row 0 is claimed, row 1 has no status, and the
    // last row, 2, matches.
    const Case cases[] = {
        {"statuses {id {tower_id: 1} claimed_progression_loot: true} statuses {id {tower_id: 1 map_id: 1}}",
         1},
        // A match at the first row does not end the search.
        {"statuses {id {tower_id: 1}} statuses {id {tower_id: 1 map_id: 1}}", 1},
        {"statuses {id {tower_id: 1}}", 0},
        {"", 0},
        // The last map counts with its loot claimed.
        {"statuses {id {tower_id: 1} claimed_progression_loot: true} "
         "statuses {id {tower_id: 2} claimed_progression_loot: true}",
         2},
    };
    for (const Case& test : cases) {
        const auto statuses = Parse<Serverproto::TowerStatusResponse>(test.Statuses);
        EXPECT_EQ(TowerRules::InitialListIndex(maps, &statuses), test.Index) << test.Statuses;
    }
    // Null stands for statuses that are not there, and the list opens at its first row.
    EXPECT_EQ(TowerRules::InitialListIndex(maps, nullptr), 0);
}

}  // namespace
}  // namespace Taviolo

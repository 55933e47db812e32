/*
 * Covers what ClubDungeonContext works out from three messages that its owner assigns: the club,
 * the dungeon and the player's status. Initialize derives the state, the current node ids and the
 * lookups of nodes and players, so a test assigns the messages first and calls it after each
 * change. NodeAt and HasActiveBonus are exercised straight on the assigned dungeon, with no
 * Initialize in between. Shutdown drops the derived data, and a new status is needed before the
 * context can leave the Invalid state.
 */
#include <optional>

#include "proto/club_records.h"
#include "social/club/dungeon/club_dungeon_context.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

/// Two maps of three and two nodes, ids 0 to 4; the server's clock stands at second 1000.
class ClubDungeonContextTest : public SocialFixture {
protected:
    // Assigns all three messages but leaves Initialize to the tests, so the state is still Invalid
    // when a test begins.
    ClubDungeonContextTest() {
        // Player p1 has no username, which is why that player shows up as an empty string in
        // NamesAt.
        _context.Club = FromText<Serverproto::Club>(
            "id: 'c1' roster [{player {id: 'p1'}}, {player {id: 'ann' username: 'Ann'}},"
            " {player {id: 'bo' username: 'Bo'}}, {player {id: 'cy' username: 'Cy'}}]");
        SetDungeon("expire_timestamp: 2000 end_timestamp: 3000");
        SetStatus("current_map: 0 current_node: 1");
    }

    // Replaces the whole message: timestamps from an earlier call are not carried over and must be
    // given again in the added text.
    void SetDungeon(const std::string& more) {
        _context.DungeonData = FromText<Serverproto::ClubDungeon>(
            "maps [{nodes [{id: 0}, {id: 1}, {id: 2}]}, {nodes [{id: 3}, {id: 4 node_type: 2}]}] " + more);
    }

    void SetStatus(const std::string& text) {
        _context.Status = FromText<Serverproto::ClubDungeonStatus>(text);
    }

    // Gives an empty list when FindPlayers returns null, so tests that need to see the null call
    // FindPlayers themselves.
    std::vector<std::string> NamesAt(uint64_t nodeId) const {
        std::vector<std::string> names;
        if (const auto* profiles = _context.FindPlayers(nodeId)) {
            for (const auto& profile : *profiles) {
                names.push_back(profile->username());
            }
        }
        return names;
    }

    ClubDungeonContext _context;
};

TEST_F(ClubDungeonContextTest, TheStateFollowsTheClockAndTheEndIsTestedFirst) {
    // With the clock at 1000, a timestamp equal to the clock has already passed: expiry at 1001 is
    // Active and at 1000 Expired, while an end at 1000 is Ended. The last row expires at 5000 but
    // ended at 999, and the end wins.
    const struct {
        const char* dungeon;
        ClubDungeonState state;
    } cases[] = {
        {"expire_timestamp: 1001 end_timestamp: 3000", ClubDungeonState::Active},
        {"expire_timestamp: 1000 end_timestamp: 3000", ClubDungeonState::Expired},
        {"expire_timestamp: 900 end_timestamp: 1001", ClubDungeonState::Expired},
        {"expire_timestamp: 900 end_timestamp: 1000", ClubDungeonState::Ended},
        {"expire_timestamp: 5000 end_timestamp: 999", ClubDungeonState::Ended},
    };
    for (const auto& c : cases) {
        SetDungeon(c.dungeon);
        _context.Initialize();
        EXPECT_EQ(_context.CurrentState(), c.state) << c.dungeon;
    }
}

TEST_F(ClubDungeonContextTest, NothingIsDerivedWithoutAClubAndAStatus) {
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::Invalid);
    // Kept so that the status can be put back for the second half, where the club is the one thing
    // that is absent.
    const auto status = _context.Status;
    _context.Status = nullptr;
    _context.Initialize();
    EXPECT_FALSE(_context.HasData());
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::Invalid);

    _context.Status = status;
    _context.Club = nullptr;
    _context.Initialize();
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::Invalid);
}

TEST_F(ClubDungeonContextTest, WithoutADungeonItHasNotStartedAndKnowsNoNodes) {
    _context.DungeonData = nullptr;
    // The status holds positions, but with no maps to look them up in, the node ids stay 0 instead
    // of becoming NODE_ID_PAST_THE_END.
    SetStatus("current_map: 1 current_node: 1 other_players {public_id: 'ann' current_map: 1}");
    _context.Initialize();
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::NotStarted);
    EXPECT_EQ(_context.CurrentNodeId(), 0u);
    EXPECT_EQ(_context.CurrentRewardsNodeId(), 0u);
    EXPECT_EQ(_context.GetNode(0), nullptr);
    EXPECT_EQ(_context.FindPlayers(3), nullptr);
    EXPECT_FALSE(_context.IsFinalNode(0));
    EXPECT_FALSE(_context.HasActiveBonus());
}

TEST_F(ClubDungeonContextTest, PositionsTurnIntoNodeIdsAndTheFurthestMateSetsTheRewards) {
    const struct {
        const char* status;
        uint64_t current;
        // The greatest node id among the player and the mates. In the second row the player is on
        // id 3 and Ann on id 2, so 3 stays; in the third the player is on 0 and Bo, at map 1 node
        // 1, raises it to 4. Fields left out of the status text read as 0.
        uint64_t rewards;
    } cases[] = {
        {"current_map: 0 current_node: 1", 1, 1},
        {"current_map: 1 current_node: 0 other_players [{public_id: 'ann' current_node: 2}]", 3, 3},
        {"current_map: 0 other_players [{public_id: 'ann' current_node: 2}, {public_id: 'bo' current_map: 1 "
         "current_node: 1}]",
         0, 4},
        // A mate who is not in the roster still counts for the rewards.
        {"current_map: 0 other_players [{public_id: 'gone' current_map: 1}]", 0, 3},
        {"current_map: 2 current_node: 0", Serverproto::NODE_ID_PAST_THE_END,
         Serverproto::NODE_ID_PAST_THE_END},
        {"current_map: 0 current_node: 3", Serverproto::NODE_ID_PAST_THE_END,
         Serverproto::NODE_ID_PAST_THE_END},
        {"current_map: 0 other_players [{public_id: 'ann' current_map: 7}]", 0,
         Serverproto::NODE_ID_PAST_THE_END},
        // An index beyond the int range lies past the end; it does not wrap round onto a real node.
        {"current_map: 4294967296 current_node: 1", Serverproto::NODE_ID_PAST_THE_END,
         Serverproto::NODE_ID_PAST_THE_END},
        {"current_map: 0 current_node: 4294967295", Serverproto::NODE_ID_PAST_THE_END,
         Serverproto::NODE_ID_PAST_THE_END},
    };
    for (const auto& c : cases) {
        SetStatus(c.status);
        _context.Initialize();
        EXPECT_EQ(_context.CurrentNodeId(), c.current) << c.status;
        EXPECT_EQ(_context.CurrentRewardsNodeId(), c.rewards) << c.status;
    }
}

TEST_F(ClubDungeonContextTest, APositionHoldsANodeOnlyInsideBothListsWhateverTheNodesIds) {
    // The last floor of the first map carries the id that positions past the end are given.
    _context.DungeonData = FromText<Serverproto::ClubDungeon>(
        "maps [{nodes [{id: 0}, {id: 18446744073709551615}]}, {nodes [{id: 2}]}] end_timestamp: 3000");
    // The indices above 32 bits are chosen to land on real nodes if they were cut short:
    // 4294967296 would become 0 and 4294967297 would become 1.
    const struct {
        uint64_t map;
        uint64_t node;
        // Empty when NodeAt must return null. A plain id could not express this, because one real
        // node here has the id NODE_ID_PAST_THE_END.
        std::optional<uint64_t> id;
    } cases[] = {
        {0, 0, 0},
        {0, 1, Serverproto::NODE_ID_PAST_THE_END},
        {1, 0, 2},
        {0, 2, std::nullopt},
        {1, 1, std::nullopt},
        {2, 0, std::nullopt},
        {4294967296, 0, std::nullopt},
        {0, 4294967297, std::nullopt},
        {Serverproto::NODE_ID_PAST_THE_END, Serverproto::NODE_ID_PAST_THE_END, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto node = _context.NodeAt(c.map, c.node);
        EXPECT_EQ(node ? std::optional(node->id()) : std::nullopt, c.id) << c.map << ", " << c.node;
        // NodeIdAt answers the same for that real last floor and for a position outside the lists;
        // NodeAt is what tells them apart.
        EXPECT_EQ(_context.NodeIdAt(c.map, c.node), c.id.value_or(Serverproto::NODE_ID_PAST_THE_END));
    }
    _context.DungeonData = nullptr;
    EXPECT_EQ(_context.NodeAt(0, 0), nullptr);
}

TEST_F(ClubDungeonContextTest, ClubMatesStandOnTheirNodesInTheStatusOrder) {
    // Bo is named before Ann here although the roster has Ann first, which shows that the status
    // sets the order. The id 'gone' has no roster entry and so adds no profile.
    SetStatus(
        "other_players [{public_id: 'bo' current_node: 2}, {public_id: 'gone' current_node: 2},"
        " {public_id: 'ann' current_node: 2}, {public_id: 'cy' current_map: 1 current_node: 0},"
        " {public_id: 'p1' current_map: 9}]");
    _context.Initialize();
    EXPECT_THAT(NamesAt(2), testing::ElementsAre("Bo", "Ann"));
    EXPECT_THAT(NamesAt(3), testing::ElementsAre("Cy"));
    // Player p1 stands on map 9, which does not exist, and is filed under the past-the-end id; the
    // single empty string is that player's unset username.
    EXPECT_THAT(NamesAt(Serverproto::NODE_ID_PAST_THE_END), testing::ElementsAre(""));
    EXPECT_EQ(_context.FindPlayers(0), nullptr);

    // A second initialisation rebuilds the lookup rather than adding to it.
    SetStatus("other_players [{public_id: 'ann' current_node: 0}]");
    _context.Initialize();
    EXPECT_EQ(_context.FindPlayers(2), nullptr);
    EXPECT_THAT(NamesAt(0), testing::ElementsAre("Ann"));
}

TEST_F(ClubDungeonContextTest, NodesAreFoundByIdAndTheLastOneIsTheFinal) {
    _context.Initialize();
    ASSERT_NE(_context.GetNode(4), nullptr);
    EXPECT_EQ(_context.GetNode(4)->node_type(), 2u);
    EXPECT_EQ(_context.GetNode(5), nullptr);
    EXPECT_TRUE(_context.IsFinalNode(4));
    EXPECT_FALSE(_context.IsFinalNode(3));

    // Two nodes share id 7 and the later one, of type 1, is found. The last map is empty, so no
    // node is the final one, not even the last node of the map before it.
    _context.DungeonData = FromText<Serverproto::ClubDungeon>(
        "maps [{nodes [{id: 7 node_type: 0}, {id: 7 node_type: 1}]}, {}] end_timestamp: 3000");
    _context.Initialize();
    EXPECT_EQ(_context.GetNode(7)->node_type(), 1u);
    EXPECT_FALSE(_context.IsFinalNode(7));

    _context.DungeonData = FromText<Serverproto::ClubDungeon>("end_timestamp: 3000");
    _context.Initialize();
    EXPECT_EQ(_context.GetNode(0), nullptr);
    EXPECT_EQ(_context.FindPlayers(Serverproto::NODE_ID_PAST_THE_END), nullptr);
    // With no maps, neither the default id nor the past-the-end id may pass for the final node.
    for (const uint64_t id : {uint64_t{0}, Serverproto::NODE_ID_PAST_THE_END}) {
        EXPECT_FALSE(_context.IsFinalNode(id));
    }
}

TEST_F(ClubDungeonContextTest, ABonusNeedsADescriptionKey) {
    EXPECT_FALSE(_context.HasActiveBonus());
    // A descriptor that is present but has no key does not count as a bonus.
    SetDungeon("active_bonus_descriptor {}");
    EXPECT_FALSE(_context.HasActiveBonus());
    SetDungeon("active_bonus_descriptor {description_key: 'BONUS_DOUBLE_LOOT'}");
    EXPECT_TRUE(_context.HasActiveBonus());
}

TEST_F(ClubDungeonContextTest, ShutdownKeepsTheClubAndWaitsForANewStatus) {
    SetStatus("other_players [{public_id: 'ann' current_node: 2}]");
    _context.Initialize();
    // The status goes along with the dungeon, so the Initialize further down still yields Invalid
    // although the club is there.
    _context.Shutdown();
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::Invalid);
    EXPECT_NE(_context.Club, nullptr);
    EXPECT_EQ(_context.DungeonData, nullptr);
    EXPECT_EQ(_context.GetNode(2), nullptr);
    EXPECT_EQ(_context.FindPlayers(2), nullptr);

    _context.Initialize();
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::Invalid);

    // An empty status is enough to get going again. The dungeon has not been assigned anew, so the
    // state is NotStarted, not Active.
    SetStatus("");
    _context.Initialize();
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::NotStarted);
    // Resets the state without a full Shutdown.
    _context.InvalidateDungeonState();
    EXPECT_EQ(_context.CurrentState(), ClubDungeonState::Invalid);
}

}  // namespace
}  // namespace Taviolo

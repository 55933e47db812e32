/*
 * Covers the board's pure rules: boss modifiers counted from a floor layout, room states read from
 * it, the JSON that remembers seen rooms, and the turn of a battle room's tile. Layouts are
 * written as protobuf text and parsed by a helper, so a case shows just the fields it depends on.
 * Seen rooms go from states to JSON and back, with separate checks for stored text that is odd but
 * readable and text that must be refused.
 */
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <set>

#include "events/expedition/board/expedition_board_controller.h"
#include "events/expedition/board/expedition_room_tile.h"

namespace Taviolo {
namespace {

using namespace serverproto;
using Board = ExpeditionBoardController;

Message<ExpeditionFloorLayout> Layout(const std::string& text) {
    const auto layout = NewMessage<ExpeditionFloorLayout>();
    // ASSERT_TRUE needs a function that returns void, so a text that fails to parse is reported
    // here and the test runs on with whatever was read.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, layout.Get())) << text;
    return layout;
}

TEST(ExpeditionBoardRules, TheBossGainsAModifierForEachDeployRoomStillToFill) {
    struct Case {
        const char* layout;
        int32_t expected;
    };
    // In the second case the Completed room is done, while the Unlocked one and the one with no
    // visibility set both count, giving 2. In the third, Locked and Invisibile rooms count as
    // still to fill and the Chest does not.
    const Case cases[] = {
        {"rooms [{type: Battle visibility: Unlocked}, {type: Boss}]", 0},
        {"rooms [{type: Deploy visibility: Completed}, {type: Deploy visibility: Unlocked}, {type: Deploy}]",
         2},
        {"rooms [{type: Deploy visibility: Locked}, {type: Chest}, {type: Deploy visibility: Invisibile}]",
         2},
    };
    for (const Case& each : cases) {
        const Board::FloorWideBossModifiers modifiers = Board::BossModifiersOf(*Layout(each.layout));
        EXPECT_EQ(modifiers.ActiveMutatorCount, each.expected) << each.layout;
        EXPECT_EQ(modifiers.MutatorIDs.size(), static_cast<size_t>(each.expected)) << each.layout;
    }
    EXPECT_EQ(Board::FloorWideBossModifiers().ActiveMutatorCount, 0);
}

TEST(ExpeditionBoardRules, RoomStatesFollowTheLayoutInItsOrder) {
    const ExpRoomStates states = Board::GetRoomStates(*Layout(R"(
        rooms [{x: 2 y: 0 visibility: Completed}, {x: -1 y: 3 visibility: Locked}, {x: 0 y: 1 visibility: Unlocked}])"));
    // These positions are sorted neither by x (2, -1, 0) nor by y (0, 3, 1), so a container that
    // sorted its keys would fail here.
    const std::vector<std::pair<ExpGridPosition, ExpRoomVisibility>> expected{
        {{2, 0}, Completed}, {{-1, 3}, Locked}, {{0, 1}, Unlocked}};
    // The loop below indexes expected once per state, so a difference in size has to end the test
    // first.
    ASSERT_EQ(states.size(), expected.size());
    size_t index = 0;
    for (const auto& [position, visibility] : states) {
        EXPECT_EQ(position, expected[index].first);
        EXPECT_EQ(visibility, expected[index].second);
        ++index;
    }
}

TEST(ExpeditionBoardRules, SeenRoomsReadBackAsTheyWereStored) {
    ExpRoomStates states;
    // The negative y and the three different states make sure that signs and visibilities survive
    // the trip through text.
    states[{3, -2}] = Completed;
    states[{0, 0}] = Unlocked;
    states[{7, 1}] = Invisibile;
    const std::string text = Board::SeenRoomData::From(states).ToJson();
    const ExpRoomStates back = Board::SeenRoomData::FromJson(text).ToStates();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.at({3, -2}), Completed);
    EXPECT_EQ(back.at({0, 0}), Unlocked);
    EXPECT_EQ(back.at({7, 1}), Invisibile);
}

TEST(ExpeditionBoardRules, StoredSeenRoomsThatDoNotFitAreReadWithoutHarm) {
    // A state that no visibility has reads as never shown; unpaired entries are dropped.
    const auto data = Board::SeenRoomData::FromJson(
        R"({"Rooms": [{"x": 1, "y": 2}, {"x": 4, "y": 5}, {"x": 9, "y": 9}], "States": [3, 42]})");
    const ExpRoomStates states = data.ToStates();
    // Three rooms meet two states: (1, 2) takes 3, (4, 5) takes 42, and (9, 9) has no partner.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states.at({1, 2}), Completed);
    EXPECT_EQ(states.at({4, 5}), Invisibile);
    // Text that is not JSON and JSON of the wrong shape both end in an exception, so whoever reads
    // stored text has to be ready to catch one.
    EXPECT_THROW(Board::SeenRoomData::FromJson("{not json"), std::exception);
    EXPECT_THROW(Board::SeenRoomData::FromJson(R"({"Rooms": 3})"), std::exception);
    // A number past 32 bits is no room nor state that was stored (4294967298 would be cut to 2, Completed).
    for (const char* damaged : {R"({"Rooms": [{"x": 4294967297, "y": 2}], "States": [3]})",
                                R"({"Rooms": [{"x": 1, "y": -2147483649}], "States": [3]})",
                                R"({"Rooms": [{"x": 1, "y": 2}], "States": [4294967298]})",
                                R"({"Rooms": [{"x": 1, "y": 2}], "States": [18446744073709551615]})",
                                R"({"Rooms": [{"x": 1.5, "y": 2}], "States": [3]})"}) {
        EXPECT_THROW(Board::SeenRoomData::FromJson(damaged), std::exception) << damaged;
    }
}

TEST(ExpeditionBoardRules, ABattleRoomKeepsItsTurnForItsCell) {
    std::set<int> turns;
    // The range includes negative cells on purpose: in C++ the remainder of a negative number is
    // zero or negative, so a turn taken straight from it could drop below 0.
    for (int x = -6; x <= 6; ++x) {
        for (int y = -6; y <= 6; ++y) {
            const int turn = ExpeditionRoomTile::BattleRoomQuarterTurns(x, y);
            EXPECT_EQ(turn, ExpeditionRoomTile::BattleRoomQuarterTurns(x, y));
            EXPECT_GE(turn, 0);
            EXPECT_LE(turn, 7);
            // Four quarter turns make a full circle, so 1 and 5 face the same way. Without the
            // remainder, a set holding just those two would pass as varied.
            turns.insert(turn % 4);
        }
    }
    // Rooms in different cells do not all face one way.
    EXPECT_GT(turns.size(), 1u);
}

}  // namespace
}  // namespace Taviolo

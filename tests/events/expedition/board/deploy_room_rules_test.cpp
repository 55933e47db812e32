/*
 * Checks two rules of the deploy room: which units auto-fill picks to reach a target score, and
 * how the list of units is ordered. Both are called as static functions on plain values, so no
 * room or view is built. AutoFillPicks answers with positions in the score list, and SortUnits
 * with the sign of a comparison.
 */
#include <gtest/gtest.h>

#include <set>

#include "events/expedition/rooms/deploy_room_controller.h"
#include "events/expedition/rooms/deploy_room_view.h"

namespace Taviolo {
namespace {

using Scores = std::vector<std::optional<float>>;

TEST(DeployRoomRules, AutoFillTakesTheWeakestUnitThatClosesTheGapOrElseTheStrongest) {
    struct Case {
        const char* name;
        Scores scores;
        float current;
        float target;
        // Without a value the room sets no limit, which differs from 0, where nobody may be taken.
        std::optional<int> slotsLeft;
        std::vector<int> expected;
    };
    // The gap is target minus current and shrinks with each pick. An empty score marks a unit that
    // may not be taken but keeps its place, so {1, 3} are positions in the full list and not among
    // the eligible units.
    const Case cases[] = {
        // 80 and 60 exceed the gap of 50 and 30 fits, so the last that exceeds it closes it: 50 + 60 = 110.
        {"closes with the weakest that suffices", {80.f, 60.f, 30.f, 20.f}, 50, 100, std::nullopt, {1}},
        // 40, then 30 for the gap of 60, then 20 for 30: 90, and nobody is left.
        {"runs out of units", {40.f, 30.f, 20.f}, 0, 100, std::nullopt, {0, 1, 2}},
        {"stops at the room's limit", {40.f, 30.f, 20.f}, 0, 100, 1, {0}},
        {"takes nobody at the limit", {40.f}, 0, 100, 0, {}},
        {"leaves out units it may not take",
         {std::nullopt, 30.f, std::nullopt, 20.f},
         0,
         100,
         std::nullopt,
         {1, 3}},
        {"takes nobody once the target is reached", {40.f}, 100, 100, std::nullopt, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(DeployRoomView::AutoFillPicks(each.scores, each.current, each.target, each.slotsLeft),
                  each.expected)
            << each.name;
    }
}

TEST(DeployRoomRules, UnitsThatMayGoComeFirstStrongestFirstThenTheRestingThenTheProhibited) {
    const auto unit = [](uint64_t id, uint64_t power) {
        Serverproto::Unit made;
        made.set_definition_id(id);
        made.set_power_rating(power);
        return made;
    };
    const std::set<uint64_t> consumed{2};
    const std::set<uint64_t> prohibited{3};
    // The powers run against the expected order: the resting unit's 5000 and the prohibited one's
    // 7000 both beat 900 and 10. Comparing power before status would put them in front and fail
    // the checks.
    const auto strong = unit(1, 900);
    const auto resting = unit(2, 5000);
    const auto barred = unit(3, 7000);
    const auto weak = unit(4, 10);
    EXPECT_LT(DeployRoomController::SortUnits(strong, weak, consumed, prohibited), 0);
    EXPECT_LT(DeployRoomController::SortUnits(weak, resting, consumed, prohibited), 0);
    EXPECT_LT(DeployRoomController::SortUnits(resting, barred, consumed, prohibited), 0);
    EXPECT_GT(DeployRoomController::SortUnits(barred, strong, consumed, prohibited), 0);
    EXPECT_EQ(DeployRoomController::SortUnits(strong, strong, consumed, prohibited), 0);
}

}  // namespace
}  // namespace Taviolo

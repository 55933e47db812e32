/*
 * Tests the rules by which the floor select screen decides what to show. Small functions give the
 * highest floor open by time, the percentage to print, the highest floor already seen and the
 * floor nearest the camera rig. PlanScene then takes the definition, the status and what the
 * player saw before, and returns the whole plan: intro, starting floor, floor count and unlock
 * animation. Floors and difficulties count from zero throughout, and most scenes share one
 * definition held by the fixture.
 */
#include "events/expedition/floor_select/expedition_floor_select_rules.h"

#include "framework/time/chronos.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using namespace ExpeditionFloorSelectRules;

class ExpeditionFloorSelectRulesTest : public TimedContentFixture {
protected:
    static DateTime At(int64_t seconds) { return Chronos::FromServerTimestampS(seconds); }

    /// Three difficulties of 3, 5 and 7 floors, the floors opening 100 s apart from 1000 on.
    const Message<ExpeditionDefinition> _definition = FromText<ExpeditionDefinition>(R"(
        end_time: 9000
        floor_unlock_times: [1000, 1100, 1200, 1300, 1400]
        difficulty_levels [{num_floors: 3}, {num_floors: 5}, {num_floors: 7}])");
};

TEST_F(ExpeditionFloorSelectRulesTest, TheHighestAvailableFloorIsTheLastWhoseTimeHasPassed) {
    struct Case {
        int64_t now;
        int highest;
    };
    // A floor's time must have passed, not just arrived: at 1100 the answer is still 0 and at 1101
    // it is 1. Before the first time the answer is 0 as well, so 0 does not prove that floor 0 is
    // open. Far in the future it stops at 4, the last of the five entries.
    for (const Case& c : {Case{500, 0}, Case{1000, 0}, Case{1001, 0}, Case{1100, 0}, Case{1101, 1},
                          Case{1350, 3}, Case{99999, 4}}) {
        EXPECT_EQ(HighestAvailableFloor(*_definition, At(c.now)), c.highest) << "at " << c.now;
    }
    EXPECT_EQ(HighestAvailableFloor(ExpeditionDefinition(), At(1500)), 0);
    // A time past the last date there is counts as never.
    const auto far = FromText<ExpeditionDefinition>("floor_unlock_times: [0, 18446744073709551615]");
    // Read as a signed number the second time would be -1, long past, and floor 1 would wrongly
    // count as open.
    EXPECT_EQ(HighestAvailableFloor(*far, At(1500)), 0);
}

TEST_F(ExpeditionFloorSelectRulesTest, ProgressRoundsTowardsTheMiddle) {
    struct Case {
        float progress;
        int percent;
    };
    // Below the half the value is rounded up and above it down: 0.1 percent shows as 1, 50.1 as 50
    // and 99.9 as 99. A run just begun therefore does not read 0, nor does one nearly done read
    // 100. NaN, the infinities and 1e30 have to be dealt with before the conversion, since turning
    // a float that does not fit into an int is undefined in C++.
    for (const Case& c :
         {Case{0.0f, 0}, Case{0.001f, 1}, Case{0.004f, 1}, Case{0.5f, 50}, Case{0.501f, 50}, Case{0.999f, 99},
          Case{1.0f, 100}, Case{0.25f, 25}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
          Case{std::numeric_limits<float>::infinity(), 100}, Case{-std::numeric_limits<float>::infinity(), 0},
          Case{1e30f, 100}}) {
        EXPECT_EQ(ProgressPercent(c.progress), c.percent) << c.progress;
    }
}

TEST_F(ExpeditionFloorSelectRulesTest, TheSeenFloorNeverPassesTheFloorsOpenByTime) {
    EXPECT_EQ(SeenHighestFloor(nullptr, 3), 0);
    // The smaller of the floor reached and the floor open by time: 2 against 1 gives 1, and 2
    // against 4 gives 2. Without a status the result is 0.
    EXPECT_EQ(SeenHighestFloor(FromText<ExpeditionStatus>("highest_unlocked_floor: 2").Get(), 1), 1);
    EXPECT_EQ(SeenHighestFloor(FromText<ExpeditionStatus>("highest_unlocked_floor: 2").Get(), 4), 2);
}

TEST_F(ExpeditionFloorSelectRulesTest, TheFloorInViewIsTheNearestAndTheLowerOfTwoAsNear) {
    const std::vector<float> row{0.0f, 15.0f, 30.0f, 45.0f};
    struct Case {
        float rigX;
        int floor;
    };
    // 7.5 lies midway between 0 and 15 and 22.5 midway between 15 and 30; both go to the lower
    // floor. Positions off either end of the row give the first or the last floor.
    for (const Case& c : {Case{-20.0f, 0}, Case{0.0f, 0}, Case{7.4f, 0}, Case{7.5f, 0}, Case{7.6f, 1},
                          Case{22.5f, 1}, Case{44.0f, 3}, Case{99.0f, 3}}) {
        EXPECT_EQ(FloorInView(row, c.rigX), c.floor) << "at " << c.rigX;
    }
    // With no floors there is nothing to be near, and -1 must not be used as an index.
    EXPECT_EQ(FloorInView({}, 3.0f), -1);
}

TEST_F(ExpeditionFloorSelectRulesTest, WithoutAStatusTheDifficultyIsChosenFirst) {
    // Status is left out and keeps its default. Without it no difficulty is known, so the floor
    // count is 0 and the highest unlocked floor -1, whatever the other inputs say.
    const ScenePlan plan = PlanScene({.Definition = _definition.Get(),
                                      .OutroSeen = true,
                                      .SameSeason = true,
                                      .PreviousHighestFloor = 1,
                                      .HighestAvailableFloor = 4,
                                      .LastVisitedFloor = 2});
    EXPECT_TRUE(plan.SelectDifficulty);
    EXPECT_EQ(plan.NumberOfFloors, 0);
    EXPECT_EQ(plan.HighestUnlockedFloor, -1);
    EXPECT_FALSE(plan.UnlockingFloor);
    EXPECT_EQ(plan.Intro, Intro::ZoomIn);
}

TEST_F(ExpeditionFloorSelectRulesTest, ANewlyReachedFloorIsUnlockedAfterTheIntroOnceItsTimeHasCome) {
    const auto status = FromText<ExpeditionStatus>("difficulty: 1 highest_unlocked_floor: 2");
    // Difficulty 1 picks the level with 5 floors. The status has reached floor 2 and the player
    // last saw 1, so 2 is the floor to unlock, and with 3 open by time the animation may play. The
    // scene starts on the last visited floor, 1.
    SceneInputs inputs{.Definition = _definition.Get(),
                       .Status = status.Get(),
                       .OutroSeen = true,
                       .SameSeason = true,
                       .PreviousHighestFloor = 1,
                       .HighestAvailableFloor = 3,
                       .LastVisitedFloor = 1};
    ScenePlan plan = PlanScene(inputs);
    EXPECT_FALSE(plan.SelectDifficulty);
    EXPECT_EQ(plan.NumberOfFloors, 5);
    EXPECT_EQ(plan.InitialFloor, 1);
    EXPECT_EQ(plan.HighestUnlockedFloor, 2);
    EXPECT_EQ(plan.UnlockingFloor, 2);
    EXPECT_EQ(plan.UnlockType, UnlockTypes::FullAnimation);
    EXPECT_EQ(plan.Intro, Intro::ZoomIn);
    EXPECT_FALSE(plan.ResetLastVisitedFloor);

    // Reached, but not open by time: nothing plays, and the scene counts only the floors that are open.
    inputs.HighestAvailableFloor = 1;
    plan = PlanScene(inputs);
    // The floor is still named although nothing plays, so UnlockType has to be looked at as well
    // before anything is animated.
    EXPECT_EQ(plan.UnlockingFloor, 2);
    EXPECT_EQ(plan.UnlockType, UnlockTypes::None);
    EXPECT_EQ(plan.HighestUnlockedFloor, 1);

    // Already seen.
    inputs.HighestAvailableFloor = 3;
    inputs.PreviousHighestFloor = 2;
    // Floor 2 was reached and floor 2 was seen, so there is nothing new to unlock.
    EXPECT_FALSE(PlanScene(inputs).UnlockingFloor);
}

TEST_F(ExpeditionFloorSelectRulesTest, TheFirstVisitOfASeasonFliesOverTheFloorsWithoutAnUnlock) {
    const auto status = FromText<ExpeditionStatus>("difficulty: 0 highest_unlocked_floor: 2");
    // Floor 2 is reached, open by time and above the 0 seen before, which within the same season
    // would unlock it. The change of season suppresses that, starts on floor 0 instead of the last
    // visited 2, and asks for the season to be remembered and the last visit reset.
    const ScenePlan plan = PlanScene({.Definition = _definition.Get(),
                                      .Status = status.Get(),
                                      .OutroSeen = true,
                                      .SameSeason = false,
                                      .PreviousHighestFloor = 0,
                                      .HighestAvailableFloor = 4,
                                      .LastVisitedFloor = 2});
    EXPECT_EQ(plan.Intro, Intro::FirstTime);
    EXPECT_TRUE(plan.RememberSeason);
    EXPECT_TRUE(plan.ResetLastVisitedFloor);
    EXPECT_EQ(plan.InitialFloor, 0);
    EXPECT_FALSE(plan.UnlockingFloor);
    EXPECT_EQ(plan.UnlockType, UnlockTypes::None);
}

TEST_F(ExpeditionFloorSelectRulesTest, TheDoorOpensWhenTheRunHasStartedButThePlayerHasNotSeenIt) {
    const auto status = FromText<ExpeditionStatus>("difficulty: 2");
    // OutroSeen alone brings the difficulty selection back although a status exists. Since the
    // difficulty is already known, the floor count is filled in too: 7 for difficulty 2.
    const ScenePlan plan = PlanScene({.Definition = _definition.Get(),
                                      .Status = status.Get(),
                                      .OutroSeen = false,
                                      .SameSeason = true,
                                      .HighestAvailableFloor = 4});
    EXPECT_TRUE(plan.SelectDifficulty);
    EXPECT_EQ(plan.Intro, Intro::DoorOpening);
    EXPECT_EQ(plan.NumberOfFloors, 7);
}

TEST_F(ExpeditionFloorSelectRulesTest, ADifficultyThatTheSeasonDoesNotHaveHasNoFloors) {
    // The season has difficulties 0 to 2, so 3 is one past the end and must give 0 floors instead
    // of reading beyond the list.
    const auto status = FromText<ExpeditionStatus>("difficulty: 3");
    EXPECT_EQ(
        PlanScene(
            {.Definition = _definition.Get(), .Status = status.Get(), .OutroSeen = true, .SameSeason = true})
            .NumberOfFloors,
        0);
}

TEST_F(ExpeditionFloorSelectRulesTest, AFloorUnlockedByABattleIsTurnedToWithoutReadingTheLastVisit) {
    const auto status = FromText<ExpeditionStatus>("difficulty: 1 highest_unlocked_floor: 3");
    // The floor reached and the floor seen are both 3, so comparing them would find nothing new.
    // NewFloorIndex is what names the floor here, and the scene starts on 0 although the last
    // visit was to 2.
    SceneInputs inputs{.Definition = _definition.Get(),
                       .Status = status.Get(),
                       .NewFloorIndex = 3u,
                       .OutroSeen = true,
                       .SameSeason = true,
                       .PreviousHighestFloor = 3,
                       .HighestAvailableFloor = 4,
                       .LastVisitedFloor = 2};
    ScenePlan plan = PlanScene(inputs);
    EXPECT_EQ(plan.UnlockingFloor, 3);
    EXPECT_EQ(plan.UnlockType, UnlockTypes::FullAnimation);
    EXPECT_EQ(plan.InitialFloor, 0);
    EXPECT_FALSE(plan.ResetLastVisitedFloor);

    inputs.HighestAvailableFloor = 2;
    plan = PlanScene(inputs);
    // Floor 3 is not open by time with 2 available. A floor named by NewFloorIndex is then still
    // looked at, where one found by comparing with the last visit gets None.
    EXPECT_EQ(plan.UnlockType, UnlockTypes::LookAt);
}

}  // namespace
}  // namespace Taviolo

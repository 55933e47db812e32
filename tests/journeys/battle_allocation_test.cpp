// A steady fight must not allocate: a frame that does stalls on a phone's allocator now and then.
#include "battle/model/battle_hud_actions.h"
#include "support/allocation_count.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using BattleAllocations = BattleJourney;

/// Long enough for every unit to have had its first turns, which fill the caches that later turns reuse.
constexpr int WARM_UP_FRAMES = 900;
constexpr int MEASURED_FRAMES = 600;

TEST_F(BattleAllocations, AFightOfFiveAgainstFiveAllocatesNothingInAnyFrame) {
    StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005},
                 .Spells = {3001, 3002},
                 .Waves = {{1007, 1008, 1009, 1010, 1012}},
                 .EnemyLevel = 10});
    ASSERT_TRUE(WaitForTurn());
    Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::TogglePlay, true});
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        Step();
    }
    std::vector<int> allocatingFrames;
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        const int64_t before = Engine::AllocationCount();
        Step();
        if (Engine::AllocationCount() != before) {
            allocatingFrames.push_back(frame);
        }
    }
    EXPECT_THAT(allocatingFrames, testing::IsEmpty());
    EXPECT_GT(Allies().size() + Enemies().size(), 0u) << "the fight went on all along";
}

}  // namespace
}  // namespace Taviolo

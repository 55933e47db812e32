// A steady fight must not allocate: a frame that does stalls on a phone's allocator now and then. Nor may it
// paint a picture and send it to the driver, which stalls a frame far longer.
#include "battle/model/battle_hud_actions.h"
#include "engine/render/render_counters.h"
#include "engine/render/window.h"
#include "support/allocation_count.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

/// Long enough for every unit to have had its first turns, which fill the caches that later turns reuse.
constexpr int WARM_UP_FRAMES = 900;
/// Enough for the models, effects and icons on screen to have gone to the driver.
constexpr int DRAWN_WARM_UP_FRAMES = 60;
constexpr int MEASURED_FRAMES = 600;

class BattleAllocations : public BattleJourney {
protected:
    /// A long fight of five against five on auto battle, past its first turns.
    void StartLongFight() {
        StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005},
                     .Spells = {3001, 3002},
                     .Waves = {{1007, 1008, 1009, 1010, 1012}},
                     .EnemyLevel = 10});
        ASSERT_TRUE(WaitForTurn());
        Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::TogglePlay, true});
        Step(WARM_UP_FRAMES);
    }
};

TEST_F(BattleAllocations, AFightOfFiveAgainstFiveAllocatesNothingInAnyFrame) {
    ASSERT_NO_FATAL_FAILURE(StartLongFight());
    // The stack of each allocation goes to the log.
    const Engine::AllocationStacks stacks;
    std::vector<int> allocatingFrames;
    allocatingFrames.reserve(MEASURED_FRAMES);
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

// Drawn as a player sees it, a frame lays out and paints what it shows: the bars over the units, the numbers
// that a fight stacks over them, more at once at times than ever before, all have their room from the load.
TEST_F(BattleAllocations, AFightDrawnInAWindowAllocatesNothingInAnyFrame) {
    ASSERT_NO_FATAL_FAILURE(StartLongFight());
    const Engine::Window window({.width = 640, .height = 360, .isHidden = true});
    Step(DRAWN_WARM_UP_FRAMES);
    std::vector<int> allocatingFrames;
    allocatingFrames.reserve(MEASURED_FRAMES);
    int drawnFrames = 0;
    {
        // The stack of each allocation goes to the log.
        const Engine::AllocationStacks stacks;
        for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
            const int64_t allocations = Engine::AllocationCount();
            const int64_t drawn = Engine::RenderStats::FramesDrawn();
            Step();
            if (Engine::AllocationCount() != allocations) {
                allocatingFrames.push_back(frame);
            }
            drawnFrames += Engine::RenderStats::FramesDrawn() != drawn ? 1 : 0;
        }
    }
    EXPECT_THAT(allocatingFrames, testing::IsEmpty());
    EXPECT_GT(drawnFrames, MEASURED_FRAMES / 2) << "the fight was drawn";
    EXPECT_GT(Allies().size() + Enemies().size(), 0u) << "the fight went on all along";
}

// Drawn as a player sees it: the portraits that come into the turn order, the pictures of the effects that
// the units' abilities play and of the status effects on their bars were all painted and sent as it loaded.
TEST_F(BattleAllocations, AFightDrawnInAWindowSendsNoPictureInAnyFrame) {
    ASSERT_NO_FATAL_FAILURE(StartLongFight());
    const Engine::Window window({.width = 640, .height = 360, .isHidden = true});
    Step(DRAWN_WARM_UP_FRAMES);
    std::vector<int> uploadingFrames;
    int drawnFrames = 0;
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        const int64_t before = Engine::RenderStats::FramesDrawn();
        Step();
        if (Engine::RenderStats::FramesDrawn() == before) {
            continue;
        }
        ++drawnFrames;
        if (Engine::RenderStats::LastFrame().textureUploads > 0) {
            uploadingFrames.push_back(frame);
        }
    }
    EXPECT_THAT(uploadingFrames, testing::IsEmpty());
    EXPECT_GT(drawnFrames, MEASURED_FRAMES / 2) << "the fight was drawn";
    EXPECT_GT(Allies().size() + Enemies().size(), 0u) << "the fight went on all along";
}

}  // namespace
}  // namespace Taviolo

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "battle/model/battle_hud_actions.h"
#include "drawn_frames.h"
#include "support/battle_journey.h"
#include "support/engine/test_device.h"

namespace Taviolo {
namespace {

/// The real app, in a long fight of five against five on auto battle.
class FullBattle final : public BattleJourney {
public:
    void Begin() {
        StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005},
                     .Spells = {3001, 3002},
                     .Waves = {{1007, 1008, 1009, 1010, 1012}},
                     .EnemyLevel = 10});
        WaitForTurn();
        Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::TogglePlay, true});
    }

    using BattleJourney::Allies;
    using BattleJourney::Enemies;
    using BattleJourney::Step;

private:
    void TestBody() override {}
};

/// Long enough for every unit to have had its first turns, which fill the caches that later turns reuse.
constexpr int WARM_UP_FRAMES = 900;

/// Whole frames of the steady fight that follows, without the drawing. The CPU time is the main thread's; the
/// real time includes waiting for the rules' thread. `allocating_frames` is the share of frames that
/// allocate.
void FiveAgainstFiveFrame(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    FullBattle battle;
    battle.Begin();
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        battle.Step();
    }
    int allocatingFrames = 0;
    MeasureWithAllocations(state, [&] {
        const int64_t before = Engine::AllocationCount();
        battle.Step();
        allocatingFrames += Engine::AllocationCount() > before ? 1 : 0;
    });
    state.counters["allocating_frames"] = {static_cast<double>(allocatingFrames),
                                           benchmark::Counter::kAvgIterations};
    state.counters["units_left"] = static_cast<double>(battle.Allies().size() + battle.Enemies().size());
}
BENCHMARK(FiveAgainstFiveFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

/// Enough for the models, effects and icons of the fight to have gone to the driver.
constexpr int DRAWN_WARM_UP_FRAMES = 60;

/// The same fight drawn, as fast as the frames come; see MeasureDrawnFrames.
void DrawnFiveAgainstFive(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    FullBattle battle;
    battle.Begin();
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        battle.Step();
    }
    MeasureDrawnFrames(state, [&] { battle.Step(); }, DRAWN_WARM_UP_FRAMES);
    state.counters["units_left"] = static_cast<double>(battle.Allies().size() + battle.Enemies().size());
}
BENCHMARK(DrawnFiveAgainstFive)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "battle/model/battle_hud_actions.h"
#include "drawn_frames.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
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

/// The frames of the drawn warm-up whose vertices are told apart by what drew them.
constexpr int SHARED_FRAMES = 20;

/// The names of a drawn share of the fight's vertices: its model, a unit's figure or else the stage's group
/// of objects that holds it, and the kind of part that it is: a unit's body or what it holds in its hands
/// (weapons), an outline, the ground, the stage's props, a marker of the battle or an effect. A hand's first
/// part is the hand itself; the figure's rig holds a unit's parts.
std::vector<std::string> NamesOfShare(const Engine::DrawnShare& share) {
    if (share.renderer == nullptr) {
        return {"part/unused_slots"};
    }
    const std::string path = share.renderer->GetSceneObject()->Path();
    const auto top = [&](size_t names) {
        size_t end = 0;
        for (size_t name = 0; name < names && end != std::string::npos; ++name) {
            end = path.find('/', end == 0 ? 0 : end + 1);
        }
        return path.substr(0, end);
    };
    const bool isUnit = path.find("/Build/") != std::string::npos;
    const std::string model = "model/" + (isUnit ? top(1) : top(2));
    std::string part;
    if (share.isOutline) {
        part = "outlines";
    } else if (share.mesh == nullptr || path.starts_with("Effects")) {
        part = "effects";
    } else if (isUnit) {
        const Engine::Ref<Engine::Transform> place = share.renderer->GetTransform();
        const bool isInHand =
            path.find("/HandR/") != std::string::npos || path.find("/HandL/") != std::string::npos;
        const bool isHand = place->Parent()->Name() == "HandR" || place->Parent()->Name() == "HandL";
        part = isInHand && !(isHand && place->SiblingIndex() == 0) ? "weapons" : "bodies";
    } else if (path.find("/Ground/") != std::string::npos || path.find("/Hills/") != std::string::npos) {
        part = "ground";
    } else if (path.starts_with("BattleWorldView")) {
        part = "markers";
    } else {
        part = "props";
    }
    return {model, "part/" + part};
}

/// The same fight drawn, as fast as the frames come; see MeasureDrawnFrames.
void DrawnFiveAgainstFive(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    FullBattle battle;
    battle.Begin();
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        battle.Step();
    }
    // The last frames of the warm-up, which the fight has reached as it is measured, tell where the
    // vertices go.
    const Engine::DrawnWindow window;
    ReportDrawnShares(state, [&] { battle.Step(); }, SHARED_FRAMES, NamesOfShare);
    MeasureDrawnFrames(state, [&] { battle.Step(); }, DRAWN_WARM_UP_FRAMES - SHARED_FRAMES);
    state.counters["units_left"] = static_cast<double>(battle.Allies().size() + battle.Enemies().size());
}
BENCHMARK(DrawnFiveAgainstFive)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "sandbox/core/player_rules.h"
#include "support/engine/test_device.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

/// The real app on the home screen of a level 2 player, with the marquee, the carousel and the daily
/// activity on show, while nobody touches it.
class IdleHome final : public Journey {
public:
    void Begin() {
        SetLevel(2);
        Server().Edit(
            [](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents); });
        StartAtHome();
        Wait(2);
    }

    using Journey::Step;

private:
    void TestBody() override {}
};

/// Whole frames, without the drawing: the top bar, the view's timers, the carousel, the world icons and the
/// camera's sway. An idle frame should allocate nothing.
void IdleHomeFrame(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    IdleHome home;
    home.Begin();
    MeasureWithAllocations(state, [&] { home.Step(); });
}
// Fewer frames than the marquee's ten seconds, so that it does not turn while it is measured.
BENCHMARK(IdleHomeFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

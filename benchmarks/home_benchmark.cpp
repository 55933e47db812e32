#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "framework/assets/asset_downloader.h"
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
        // Home starts the bundles' background downloads, which take minutes on this clock. Their frames are
        // the downloader's, not home's, so they are paused here.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        Wait(2);
    }

    using Journey::Step;

private:
    void TestBody() override {}
};

/// Whole frames, without the drawing: the top bar, the view's timers, the carousel, the world icons and the
/// camera's sway. Only the frames in which something turns (the marquee, the carousel, the support poll, each
/// every ten seconds) should allocate: `allocating_frames` is their share.
void IdleHomeFrame(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    IdleHome home;
    home.Begin();
    int allocatingFrames = 0;
    MeasureWithAllocations(state, [&] {
        const int64_t before = Engine::AllocationCount();
        home.Step();
        allocatingFrames += Engine::AllocationCount() > before ? 1 : 0;
    });
    state.counters["allocating_frames"] = {static_cast<double>(allocatingFrames),
                                           benchmark::Counter::kAvgIterations};
}
BENCHMARK(IdleHomeFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

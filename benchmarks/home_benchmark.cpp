#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "framework/assets/asset_downloader.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/sdk/sdk_stand_ins.h"
#include "support/engine/test_device.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

/// Long enough for every sample entry of the marquee and the carousel to have shown once.
constexpr float IdleHomeWarmUpS() {
    return 32.0f;
}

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
        // Each entry of the marquee and the carousel loads its picture and lays out its texts when it first
        // shows; the measure starts once every one has had its turn.
        Wait(IdleHomeWarmUpS());
    }

    /// How often the support plug-in has been asked for its unread count.
    uint64_t SupportPolls() { return Plugins().Support->CallCount(); }

    using Journey::Plugins;
    using Journey::Step;

private:
    void TestBody() override {}
};

/// Whole frames, without the drawing: the top bar, the view's timers, the marquee and the carousel as they
/// turn, the world icons and the camera's sway. `allocating_frames` is the share of frames that allocate at
/// all. Every ten seconds home asks the support plug-in for its unread count, and the answer comes back as a
/// message in the next frame: the plug-in's side of that round trip (the stand-in's note of the call, the
/// message it sends across and the text that is read) allocates. `home_allocating_frames` counts the
/// frames that allocate apart from those two, and must stay at 0.
void IdleHomeFrame(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    IdleHome home;
    home.Begin();
    int allocatingFrames = 0;
    int homeAllocatingFrames = 0;
    bool answerDue = false;
    MeasureWithAllocations(state, [&] {
        const uint64_t polls = home.SupportPolls();
        const int64_t before = Engine::AllocationCount();
        home.Step();
        const bool allocated = Engine::AllocationCount() > before;
        const bool polled = home.SupportPolls() != polls;
        allocatingFrames += allocated ? 1 : 0;
        homeAllocatingFrames += allocated && !polled && !answerDue ? 1 : 0;
        answerDue = polled;
    });
    state.counters["allocating_frames"] = {static_cast<double>(allocatingFrames),
                                           benchmark::Counter::kAvgIterations};
    state.counters["home_allocating_frames"] = static_cast<double>(homeAllocatingFrames);
}
BENCHMARK(IdleHomeFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

#include <benchmark/benchmark.h>

#include <optional>

#include "allocation_count.h"
#include "drawn_frames.h"
#include "engine/ui/scroll_view.h"
#include "framework/assets/asset_downloader.h"
#include "home/screen/home_view.h"
#include "sandbox/core/player_rules.h"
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
    /// A home that is drawn has each entry drawn once in the warm-up, as a player's open window would have.
    void Begin(bool isDrawn = false) {
        SetLevel(2);
        Server().Edit(
            [](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents); });
        StartAtHome();
        // Home starts the bundles' background downloads, which take minutes on this clock. Their frames are
        // the downloader's, not home's, so they are paused here.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        if (isDrawn) {
            _window.emplace();
        }
        // Each entry of the marquee and the carousel loads its picture and lays out its texts when it first
        // shows; the measure starts once every one has had its turn.
        Wait(IdleHomeWarmUpS());
    }

    using Journey::Step;

    /// Scrolls the world a little each frame, back and forth across it, without a pointer.
    void ScrollOneFrame() {
        constexpr int STEP_COUNT = 60;
        if (!_world) {
            // Looking for the view takes lists of its own, which are not the frame's.
            _world = View<HomeView>()->Fields().WorldScrollRect;
        }
        const int steps = std::abs(_frame++ % (2 * STEP_COUNT) - STEP_COUNT);
        _world->SetHorizontalNormalizedPosition(static_cast<float>(steps) / STEP_COUNT);
        Step();
    }

private:
    void TestBody() override {}

    Ref<ScrollView> _world;
    int _frame = 0;
    std::optional<DrawnWindow> _window;
};

/// Whole frames, without the drawing: the top bar, the view's timers, the marquee and the carousel as they
/// turn, the world icons, the camera's sway, and every ten seconds the support plug-in's unread count, asked
/// for and answered in the next frame. `allocating_frames` is the share of frames that allocate at all, and
/// must stay at 0, as must `allocations`.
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

/// Enough for every picture that home shows to have gone to the driver.
constexpr int DRAWN_WARM_UP_FRAMES = 30;

/// The same frames drawn, at sixty a second as the game runs them; see MeasureDrawnFrames.
void DrawnIdleHome(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    IdleHome home;
    home.Begin(true);
    MeasureDrawnFrames(state, [&] { home.Step(); }, DRAWN_WARM_UP_FRAMES, Pace::SixtyHertz);
}
BENCHMARK(DrawnIdleHome)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

/// Drawn frames of home while its world scrolls from one side to the other and back, as fast as they come.
void DrawnScrolledHome(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    IdleHome home;
    home.Begin(true);
    MeasureDrawnFrames(state, [&] { home.ScrollOneFrame(); }, DRAWN_WARM_UP_FRAMES);
}
BENCHMARK(DrawnScrolledHome)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

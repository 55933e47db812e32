#include <benchmark/benchmark.h>

#include "support/engine/test_device.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

/// The real app on a device where it has started before: the preferences, the downloaded game data, texts
/// and bundles, and the stored sign-in are all there.
class WarmStart final : public Journey {
public:
    /// The first start, which downloads and signs in, and is not measured.
    void Begin() {
        StartAtHome();
        Quit();
    }

    using Journey::LaunchToHome;
    using Journey::Quit;

private:
    void TestBody() override {}
};

/// From the launch until home shows and has settled, in CPU time of the whole process: the app's threads,
/// and the sandbox's servers, which would be elsewhere on a phone. The splash screen is taken away at once
/// and the frames are long, so the splash's and the title's own waits cost only the few frames that they
/// last. Leaving home again is not part of a start.
void WarmStartToHome(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    WarmStart start;
    start.Begin();
    for ([[maybe_unused]] const auto iteration : state) {
        start.LaunchToHome();
        state.PauseTiming();
        start.Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(WarmStartToHome)->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

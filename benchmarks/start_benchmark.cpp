#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawn_frames.h"
#include "support/engine/test_device.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

constexpr double BYTES_IN_KB = 1024;

/// The real app on a device where it has started before: the preferences, the downloaded game data and
/// texts, the bundles downloaded so far and the stored sign-in are all there.
class WarmStart final : public Journey {
public:
    /// The first start, which downloads and signs in, and is not measured.
    void Begin() {
        StartAtHome();
        Quit();
    }

    /// The files that the sandbox has served since the last call.
    std::vector<std::string> TakeDownloads() {
        std::vector<std::string> downloads = Server().Downloads();
        Server().ClearCalls();
        return downloads;
    }

    using Journey::LaunchToHome;
    using Journey::Quit;

private:
    void TestBody() override {}
};

/// From the launch until home shows and has settled, in CPU time of the whole process: the app's threads,
/// and the sandbox's servers, which would be elsewhere on a phone. The splash screen is taken away at once
/// and the frames are long, so the splash's and the title's own waits cost only the few frames that they
/// last. Leaving home again is not part of a start. `downloads` is the number of files that a start fetches:
/// the maintenance status, the bundles' manifest, and the bundles that home's background downloads of the
/// start before had not reached yet; the game data and the texts come from the cache.
void WarmStartToHome(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    WarmStart start;
    start.Begin();
    start.TakeDownloads();
    size_t downloads = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        start.LaunchToHome();
        state.PauseTiming();
        start.Quit();
        downloads += start.TakeDownloads().size();
        state.ResumeTiming();
    }
    state.counters["downloads"] = {static_cast<double>(downloads), benchmark::Counter::kAvgIterations};
}
BENCHMARK(WarmStartToHome)->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// The real app on a new device, from an empty data folder, for a player who has played before elsewhere.
class FirstStart final : public Journey {
public:
    using Journey::StartAtHome;

    /// The files fetched so far, and their bytes.
    std::vector<std::string> Downloads() { return Server().Downloads(); }
    size_t DownloadedBytes() { return Server().DownloadedBytes(); }

private:
    void TestBody() override {}
};

/// From the launch on a new device until home shows and has settled, in CPU time of the whole process, the
/// sandbox's servers among it, as WarmStartToHome. With nothing in the cache, a start fetches the game data,
/// the texts, the bundles' manifest and the bundles that home shows: `downloads` files of `downloaded_kb` in
/// all. What home does not show comes later, by home's background downloads or when it is first needed.
void FirstStartToHome(benchmark::State& state) {
    double downloads = 0;
    double downloadedBytes = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        {
            const Engine::Testing::TestDevice device;
            FirstStart start;
            state.ResumeTiming();
            start.StartAtHome();
            state.PauseTiming();
            downloads += static_cast<double>(start.Downloads().size());
            downloadedBytes += static_cast<double>(start.DownloadedBytes());
            if (std::getenv("TAVIOLO_LIST_DOWNLOADS") != nullptr) {
                for (const std::string& name : start.Downloads()) {
                    std::fprintf(stderr, "first start fetched %s\n", name.c_str());
                }
            }
        }
        state.ResumeTiming();
    }
    state.counters["downloads"] = {downloads, benchmark::Counter::kAvgIterations};
    state.counters["downloaded_kb"] = {downloadedBytes / BYTES_IN_KB, benchmark::Counter::kAvgIterations};
}
BENCHMARK(FirstStartToHome)->MeasureProcessCPUTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// The real app on a new device, after the intro, where it asks how to sign in and waits for the player.
class SignInChoice final : public Journey {
public:
    void Begin() {
        Launch();
        WaitForText(SIGN_IN_AS_GUEST);
        Settle();
    }

    using Journey::Step;

private:
    static constexpr const char* SIGN_IN_AS_GUEST = "Play as guest";

    void TestBody() override {}
};

/// The sign-in dialog over the title while nobody touches it, drawn at sixty frames a second as the game
/// runs it; see MeasureDrawnFrames.
void DrawnSignInOverTitle(benchmark::State& state) {
    constexpr int DRAWN_WARM_UP_FRAMES = 30;
    const Engine::Testing::TestDevice device;
    SignInChoice title;
    title.Begin();
    MeasureDrawnFrames(state, [&] { title.Step(); }, DRAWN_WARM_UP_FRAMES, Pace::SixtyHertz);
}
BENCHMARK(DrawnSignInOverTitle)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

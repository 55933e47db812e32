#include <benchmark/benchmark.h>

#include "engine/assets/templates/template_cache.h"
#include "framework/assets/asset_downloader.h"
#include "store/screen/store_game_state.h"
#include "support/engine/test_device.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

/// The real app on home, whose player goes to the store and back again and again, as a player who looks
/// at the store's offers between battles does.
class StoreVisits final : public Journey {
public:
    void Begin() {
        SetLevel(3);
        StartAtHome();
        // The bundles' background downloads would fill the visits with their own work.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        // The first visit opens the store's bundles from the cache for the first time.
        Visit();
    }

    /// From home to the store's first tab, and back by the back key.
    void Visit() {
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Settle();
        PressBack();
        WaitForHome();
        WaitUntil([this] { return IsShowing("HomeView.BattleButton"); }, "home's buttons");
    }

private:
    void TestBody() override {}
};

/// One visit to the store and back home: the store's and home's bundles opened again, their views made
/// from their templates, laid out and shown, and let go of again. `templates_read` counts the content files
/// read anew in a visit, rather than taken as an earlier visit read them, and must stay at 0. A visit takes
/// long enough that steady figures want `--benchmark_min_time=5s`.
void StoreVisit(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    StoreVisits visits;
    visits.Begin();
    const int readBefore = Engine::TemplateCache::ReadCount();
    for ([[maybe_unused]] const auto iteration : state) {
        visits.Visit();
    }
    state.counters["templates_read"] = {static_cast<double>(Engine::TemplateCache::ReadCount() - readBefore),
                                        benchmark::Counter::kAvgIterations};
    state.counters["cache_kib"] = static_cast<double>(Engine::TemplateCache::UsedBytes()) / 1024.0;
}
BENCHMARK(StoreVisit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

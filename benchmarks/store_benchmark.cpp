#include <benchmark/benchmark.h>

#include "drawn_frames.h"
#include "framework/assets/asset_downloader.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "support/engine/test_device.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

constexpr const char* FIRST_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]";
constexpr int PACKS_TAB = 1;
constexpr int ENOUGH_GOLD = 20000;
constexpr int DRAWN_WARM_UP_FRAMES = 30;

/// The real app in the store, which a player of level 3 with gold for a pack has opened from home.
class StoreScreen final : public Journey {
public:
    void Begin() {
        SetLevel(3);
        Give(Sample::GOLD, ENOUGH_GOLD);
        StartAtHome();
        // The bundles' background downloads would fill the frames with their own work.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Settle();
    }

    /// Buys the first pack of the packs' tab with gold, which asks for a second tap, and waits for its
    /// reveal to begin.
    void OpenAPack() {
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(PACKS_TAB) + "]");
        const std::string button = std::string(FIRST_TILE) + "._buyButtons._buyWithIngameCurrencyButton";
        Tap(button);
        User().Tap(Find(button));
        WaitUntil([this] { return View("PackOpeningView") != nullptr; }, "the pack's reveal");
    }

    using Journey::Step;

private:
    void TestBody() override {}
};

/// The store's first tab standing open, drawn as fast as the frames come; see MeasureDrawnFrames.
void DrawnStoreFirstTab(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    StoreScreen store;
    store.Begin();
    MeasureDrawnFrames(state, [&] { store.Step(); }, DRAWN_WARM_UP_FRAMES);
}
BENCHMARK(DrawnStoreFirstTab)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

/// The first frames of a pack's reveal, from the moment its view shows, as the pack opens and its cards are
/// dealt: drawn as fast as they come.
void DrawnPackOpening(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    StoreScreen store;
    store.Begin();
    store.OpenAPack();
    MeasureDrawnFrames(state, [&] { store.Step(); }, 0);
}
BENCHMARK(DrawnPackOpening)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "drawn_frames.h"
#include "framework/assets/asset_downloader.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "support/engine/test_device.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The day's supply: a pack whose reveal deals its cards at once, with nothing raised to show before them.
constexpr const char* DAILY_PACK_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]";
constexpr int PACKS_TAB = 1;
constexpr int ENOUGH_GOLD = 20000;
constexpr int DRAWN_WARM_UP_FRAMES = 30;
/// Six seconds at sixty frames a second: past the moment that the hand comes to point at dealt cards.
constexpr int DEALT_FRAMES = 3 * DRAWN_FRAMES;

/// The real app in the store, which a player of level 3 with gold for a pack has opened from home.
class StoreScreen final : public Journey {
public:
    void Begin() {
        SetLevel(3);
        Give(Sample::GOLD, ENOUGH_GOLD);
        StartAtHome();
        // The bundles' background downloads would fill the frames with their own work.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        // Open all along, as a player's window is: what the store and the reveal show is drawn, its pictures
        // sent, as it first shows, not all at once in the first frame measured.
        _window.emplace();
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Settle();
    }

    /// Buys the day's supply of the packs' tab with gold, which asks for a second tap, and waits for its
    /// reveal to begin.
    void OpenAPack() {
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(PACKS_TAB) + "]");
        const std::string button = std::string(DAILY_PACK_TILE) + "._buyButtons._buyWithIngameCurrencyButton";
        Tap(button);
        User().Tap(Find(button));
        WaitUntil([this] { return View("PackOpeningView") != nullptr; }, "the pack's reveal");
    }

    /// Waits until the pack's cards are dealt, their pictures in hand, and ready to be turned.
    void WaitForTheDeal() {
        const Ref<PackOpeningView> view = View<PackOpeningView>();
        WaitUntil([&] { return std::ranges::any_of(view->Cards(), &PackOpeningCardWidget::CardButtonReady); },
                  "the cards to be dealt");
    }

    using Journey::Step;

private:
    void TestBody() override {}

    std::optional<Engine::DrawnWindow> _window;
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

/// A pack's cards dealt and waiting for a tap, drawn as fast as they come: the hand that comes to point at
/// them after a while, and its nudge. Its pictures are in hand, so its frames are steady.
void DrawnDealtPack(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    StoreScreen store;
    store.Begin();
    store.OpenAPack();
    store.WaitForTheDeal();
    MeasureDrawnFrames(state, [&] { store.Step(); }, 0);
}
BENCHMARK(DrawnDealtPack)->Iterations(DEALT_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

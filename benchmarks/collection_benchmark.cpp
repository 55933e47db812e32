#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "drawn_frames.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/inventory/inventory_game_state.h"
#include "sandbox/units/sample_collection.h"
#include "support/engine/test_device.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/collection/unit_inventory_view.h"

namespace Taviolo {
namespace {

/// Collectable units of one look, made up in numbers, besides the sample's own.
std::string GameDataWithUnits(int count) {
    std::string units;
    for (int index = 0; index < count; ++index) {
        units +=
            Format(R"({{id: {0}, name_key: "UNIT_NAME_BRINDLE", icon: "icons_units/brindle", obtainable: true,
            promotion_material: 2001, unlock_rarity: 1, categories: [101, 111, 121, 131],
            base_stats: {{offense: {1}, defense: 40, health: 900, speed: 100}}}},)",
                   50000 + index, 100 + index % 97);
    }
    return "{unit: [" + units + "]}";
}

/// The real app on the collection's Characters tab.
class CollectionScreen final : public Journey {
public:
    void Begin(int generatedUnits) {
        SetLevel(11);
        Server().Edit(&Sandbox::GiveSampleCollection);
        StartAtHome();
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(GameDataWithUnits(generatedUnits)));
        Enter<InventoryGameState>();
        WaitForView("UnitInventoryView");
        _list = View<UnitInventoryView>()->Fields().UnitListScrollRect;
        // Until the bundles that the app fetches in the background have all come in.
        constexpr int QUIET_SECONDS = 5;
        constexpr int MAX_SECONDS = 600;
        for (int quiet = 0, waited = 0; quiet < QUIET_SECONDS && waited < MAX_SECONDS; ++waited) {
            const size_t downloads = Server().Downloads().size();
            Wait(1);
            quiet = Server().Downloads().size() == downloads ? quiet + 1 : 0;
        }
    }

    /// Scrolls by a third of a row each frame, back and forth over the last rows, which hold only the made-up
    /// units. Without a step it stands still.
    void ScrollOneFrame(float stepPixels = 100) {
        constexpr int STEP_COUNT = 6;
        const int steps = std::abs(_frame++ % (2 * STEP_COUNT) - STEP_COUNT);
        const float range = _list->Content()->Height() - _list->GetRectTransform()->Height();
        _list->SetNormalizedPosition(range > 0 ? stepPixels * static_cast<float>(steps) / range : 0);
        Step();
    }

private:
    void TestBody() override {}

    Ref<WrappedScrollRect> _list;
    int _frame = 0;
};

/// Whole frames of the collection while it scrolls. Its rows are recycled, so a frame costs the same whatever
/// the length of the list, and allocates nothing once every row has been bound once.
void CollectionScrollFrame(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    CollectionScreen screen;
    screen.Begin(static_cast<int>(state.range()) - 12);
    for (int warm = 0; warm < 240; ++warm) {
        screen.ScrollOneFrame();
    }
    MeasureWithAllocations(state, [&] { screen.ScrollOneFrame(); });
}
/// The same screen standing still: what the frame costs without the rows' binding.
void CollectionStillFrame(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    CollectionScreen screen;
    screen.Begin(38);
    for (int warm = 0; warm < 240; ++warm) {
        screen.ScrollOneFrame(0);
    }
    MeasureWithAllocations(state, [&] { screen.ScrollOneFrame(0); });
}
BENCHMARK(CollectionStillFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

BENCHMARK(CollectionScrollFrame)->Arg(50)->Arg(500)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The collection of 500 scrolling, drawn, as fast as the frames come; see MeasureDrawnFrames.
void DrawnCollectionScroll(benchmark::State& state) {
    constexpr int UNITS = 500;
    constexpr int DRAWN_WARM_UP_FRAMES = 60;
    const Engine::Testing::TestDevice device;
    CollectionScreen screen;
    screen.Begin(UNITS - 12);
    // Each row lays out its texts when a frame that shows it is first drawn.
    const DrawnWindow window;
    for (int warm = 0; warm < 240; ++warm) {
        screen.ScrollOneFrame();
    }
    MeasureDrawnFrames(state, [&] { screen.ScrollOneFrame(); }, DRAWN_WARM_UP_FRAMES);
}
BENCHMARK(DrawnCollectionScroll)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo

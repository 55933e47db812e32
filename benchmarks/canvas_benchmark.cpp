/*
 * Times whole frames of a large widget canvas in three situations: left alone, with one widget
 * turned before each frame, and with its layout and graphics all marked dirty. Each benchmark
 * builds its own `TiledCanvas` and passes `Measure` the change to make, or none. The warm-up makes
 * the same change as the measured frames, so both take the same path and the first layout is left
 * out of the result.
 */
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "engine/render/art/art.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"

namespace Engine {
namespace {

constexpr int TILE_COUNT = 1000;
constexpr int WARM_UP_FRAMES = 3;

/// A canvas of 2,000 widgets: a grid of buttons, each with a label.
class TiledCanvas {
public:
    TiledCanvas() {
        const Ref<SceneObject> root = SceneObject::Create("Canvas");
        _canvas = root->AddComponent<Canvas>();
        _grid = root->AddComponent<GridLayout>();
        _grid->SetCellSize({48, 42});
        const Ref<Sprite> panel = Art::SpriteOf("panel radius=8");
        for (int index = 0; index < TILE_COUNT; ++index) {
            const Ref<SceneObject> tile = SceneObject::Create("Tile", root->GetTransform());
            tile->AddComponent<Image>()->SetSprite(panel);
            tile->AddComponent<Button>();
            const auto label =
                SceneObject::Create("Label", tile->GetTransform())->AddComponent<TextGraphic>();
            label->GetRectTransform()->Stretch();
            label->SetFontSize(16);
            label->SetText(std::to_string(index));
        }
        // Gathered once the tree is complete, since the stored list does not grow with tiles added
        // afterwards.
        _graphics = root->GetComponentsInChildren<Graphic>();
    }

    void MoveOneWidget() { _graphics.front()->GetTransform()->Rotate({0, 0, 1}); }

    void InvalidateEverything() {
        _grid->MarkDirty();
        for (const Ref<Graphic>& graphic : _graphics) {
            graphic->SetVerticesDirty();
        }
    }

    /// Times whole frames, up to the finished draw list, with `change` made before each.
    void Measure(benchmark::State& state, void (TiledCanvas::*change)() = nullptr) {
        const auto runFrame = [&] {
            if (change != nullptr) {
                (this->*change)();
            }
            _runtime.Step();
            // Asking for the draw list is part of the timed work, and using its revision keeps the
            // compiler from dropping the read.
            benchmark::DoNotOptimize(_canvas->CurrentDrawList().Revision());
        };
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            runFrame();
        }
        MeasureWithAllocations(state, runFrame);
        state.counters["batches"] = static_cast<double>(_canvas->CurrentDrawList().Batches().size());
    }

private:
    // Declared first so that it exists before the constructor's body creates scene objects, and is
    // destroyed only after the references below it are released.
    Runtime _runtime;
    Ref<Canvas> _canvas;
    Ref<GridLayout> _grid;
    std::vector<Ref<Graphic>> _graphics;
};

void CanvasUnchanged(benchmark::State& state) {
    // The temporary lives until the end of the full expression, so the canvas outlasts the whole
    // measurement.
    TiledCanvas().Measure(state);
}

void CanvasWithOneWidgetMoving(benchmark::State& state) {
    TiledCanvas().Measure(state, &TiledCanvas::MoveOneWidget);
}

void CanvasRebuilt(benchmark::State& state) {
    TiledCanvas().Measure(state, &TiledCanvas::InvalidateEverything);
}

BENCHMARK(CanvasUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasWithOneWidgetMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasRebuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Engine

#pragma once

#include <array>
#include <cstdint>

#include "engine/core/serialized.h"
#include "engine/scene/component.h"

namespace Engine {

/// The level of detail of a model: all the surfaces below it draw coarser shapes where it covers fewer pixels
/// on the screen. The model keeps the size at which it chose its shapes while it is seen at about that size,
/// so that its parts keep theirs while it walks about, and change all together once it has come nearer or
/// gone further.
class LevelOfDetail final : public Component {
public:
    struct Level {
        /// The model is at this level while it is at least as many pixels tall.
        float fewestPixels = 0;
        /// How far the edges of its shapes may stray, in pixels.
        float pixelsAstray = 0;
    };
    /// From the finest down. At the finest a model looks as any surface does, whose edges stray by under half
    /// a pixel; a smaller one lets them stray by about a pixel, which its parts' own edges, where they meet,
    /// do not show.
    static constexpr std::array<Level, 4> LEVELS{{{300, 0.5f}, {120, 1}, {60, 1.25f}, {0, 1.5f}}};
    /// The model keeps its size while the one that it is seen at is within this share of it.
    static constexpr float MARGIN = 0.15f;

    /// What a model is seen at now.
    struct Choice {
        /// The size kept, in pixels tall, and its level.
        float pixelsTall = -1;
        int level = 0;
    };
    /// What a model that kept `kept` chooses where it is `pixelsTall` high now.
    static Choice Choose(Choice kept, float pixelsTall);

    /// The height of the model, in its own units, that the pixels are counted over.
    SERIALIZED(float, Height, 2);

    /// For the drawing code: chooses once a frame, from the pixels that a unit of the world covers at the
    /// model's place, and gives what the shapes of its surfaces may stray by, in units of the world, at the
    /// size kept. None where the model cannot be measured.
    float WorldUnitsAstray(float pixelsPerWorldUnit, int64_t frame);
    const Choice& Kept() const { return _kept; }

private:
    Choice _kept;
    int64_t _frame = -1;
};

}  // namespace Engine

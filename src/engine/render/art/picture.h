#pragma once

#include <string>

#include "engine/render/art/shape.h"
#include "engine/render/sprite.h"

namespace Engine::Art {

class Description;

/// A flat picture, before it is painted: a filled shape with its trimmings, and perhaps an emoji on it.
/// One unit is one pixel.
struct Picture {
    /// What chooses among the fill's colours.
    enum class Pattern { Linear, Radial, Glow, Rays, Stripes, Checker, Noise };

    /// A band along the shape's edge.
    struct Trim {
        float width = 0;
        Color color = Color::Clear();
    };

    /// How far a shadow falls, as a part of its width.
    static constexpr float SHADOW_DROP = 0.5f;

    static Picture Parse(Description& description);

    Vector2 Size() const { return shape.halfSize * 2; }
    /// The room that the shadow and the glow take around the shape.
    Edges Outset() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Shape shape;
    Edges slices;
    std::vector<Color> fill;
    Pattern pattern = Pattern::Linear;
    /// The way a linear fill runs, in degrees counter-clockwise from downwards.
    float angle = 0;
    /// The repeats of a pattern.
    float count = 1;
    /// The part of a glow's radius that is solid.
    float core = 0;
    Trim border;
    Trim shadow;
    Trim glow;
    /// The height of a darker lip along the bottom.
    float bevel = 0;
    /// The strength of a sheen on the top.
    float gloss = 0;
    std::u32string emoji;
    /// Its size, as a part of the shape's shorter side.
    float emojiScale = 1;
    /// Paints the emoji in one colour.
    std::optional<Color> ink;
};

}  // namespace Engine::Art

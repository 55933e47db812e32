#pragma once

#include "engine/ui/image.h"

namespace Engine {

/// A picture as a grid of three by three cells: where the four lines of each axis lie, and the texture
/// coordinates there.
struct SliceGrid {
    /// The whole picture stretched over the rectangle, in the middle cell alone.
    static SliceGrid Stretched(const Rect& rect, const Sprite* sprite);

    /// The border keeps its size, or shrinks evenly where the rectangle is too small for it.
    static SliceGrid Sliced(const Rect& rect, const Sprite& sprite, float pixelsPerUnit);

    Rect Area() const { return Rect::FromMinMax(positions.front(), positions.back()); }

    /// Adds what the cells show within `visible`.
    void AddTo(UiMesh& mesh, const Rect& visible, Color color, bool withCenter) const;

    std::array<Vector2, 4> positions;
    std::array<Vector2, 4> uvs;
};

/// A sector of a picture, as a radial fill shows it.
struct RadialFill {
    void AddTo(UiMesh& mesh, const Rect& area, Color color) const;

    Image::FillMethod method;
    int origin;
    bool isClockwise;
    float amount;
};

}  // namespace Engine

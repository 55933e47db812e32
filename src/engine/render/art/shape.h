#pragma once

#include <array>
#include <vector>

#include "engine/core/vector.h"

namespace Engine::Art {

/// The outline of a picture, centred on the origin.
struct Shape {
    enum class Form {
        Box,
        Ellipse,
        /// The area within `points`, grown by `thickness` so that its corners are round.
        Polygon,
        /// Round-ended lines of `thickness` on either side, between each two of `points`.
        Strokes,
    };

    /// Negative inside.
    float DistanceTo(Vector2 point) const;

    Form form = Form::Box;
    Vector2 halfSize;
    /// A box's corners, clockwise from the top left.
    std::array<float, 4> radii{};
    std::vector<Vector2> points;
    float thickness = 0;
    /// Above zero, only a band this wide inside the outline belongs to the shape.
    float band = 0;
};

}  // namespace Engine::Art

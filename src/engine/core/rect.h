#pragma once

#include <string_view>

#include "engine/core/vector.h"

namespace Engine {

/// An axis-aligned rectangle, from its bottom left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() * 0.5f; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

    /// The left and bottom edges are inside; the right and top ones are not.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    /// Empty when the two do not overlap.
    Rect Intersection(const Rect& other) const;
    Rect Union(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// "x y width height".
bool ParseValue(std::string_view text, Rect& value);

}  // namespace Engine

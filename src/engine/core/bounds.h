#pragma once

#include <optional>
#include <string_view>

#include "engine/core/matrix4.h"
#include "engine/core/ray.h"
#include "engine/core/vector.h"

namespace Engine {

/// An axis-aligned box.
struct Bounds {
    Vector3 Center;
    Vector3 Size;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 Extents() const { return Size * 0.5f; }
    Vector3 Min() const { return Center - Extents(); }
    Vector3 Max() const { return Center + Extents(); }

    /// Grows the box until it holds the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// The distance at which the ray enters the box; 0 when it starts inside.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The smallest box around this one once it is transformed.
    Bounds Transformed(const Matrix4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

/// Six numbers: the centre, then the size.
bool ParseValue(std::string_view text, Bounds& value);

}  // namespace Engine

/*
 * Grows, tests and transforms boxes, often by turning one question into another: Contains asks
 * ClosestPoint, and Intersects asks Contains. The faces belong to the box, so boxes that just
 * touch intersect.
 */
#include "engine/core/bounds.h"

#include <algorithm>
#include <limits>

#include "engine/core/scalar.h"

namespace Engine {

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, {}});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Engine::Min(Min(), other.Min()), Engine::Max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 point) const {
    return ClosestPoint(point) == point;
}

bool Bounds::Intersects(const Bounds& other) const {
    // Growing this box by the other's size leaves only the other's centre to test: two boxes of
    // width 2 meet while their centres are at most 2 apart on each axis.
    return Bounds{Center, Size + other.Size}.Contains(other.Center);
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return Engine::Min(Engine::Max(point, Min()), Max());
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    const Vector3 toMin = Min() - ray.Origin;
    const Vector3 toMax = Max() - ray.Origin;
    // Starting at 0 rules out a box behind the ray, as its exit is negative.
    float entry = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.Direction[axis];
        // A ray that does not move along an axis can't be divided by its speed; it misses if it
        // starts outside the box on that axis.
        if (speed != 0.0f) {
            entry = std::max(entry, std::min(toMin[axis] / speed, toMax[axis] / speed));
            exit = std::min(exit, std::max(toMin[axis] / speed, toMax[axis] / speed));
        } else if (toMin[axis] > 0.0f || toMax[axis] < 0.0f) {
            return std::nullopt;
        }
    }
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Vector3 size;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 edge = matrix.Columns[axis].XYZ() * Size[axis];
        // Adds the edge without its signs, so a unit square turned by 45 degrees becomes about
        // 1.41 wide.
        size += Engine::Max(edge, -edge);
    }
    return {matrix.MultiplyPoint(Center), size};
}

bool ParseValue(std::string_view text, Bounds& value) {
    return Math::ParseAllFloats(text, value);
}

}  // namespace Engine

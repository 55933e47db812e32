#pragma once

#include <optional>
#include <string_view>

#include "engine/core/vector.h"

namespace Engine {

/// A half-line. Distances along it are in units of `Direction`, which is normally of length 1.
struct Ray {
    Vector3 Origin;
    Vector3 Direction = Vector3::Forward();

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }

    bool operator==(const Ray&) const = default;
};

/// The points p for which `Dot(Normal, p) + Distance` is zero; the ground by default.
struct Plane {
    Vector3 Normal = Vector3::Up();
    float Distance = 0.0f;

    static Plane FromPoint(Vector3 normal, Vector3 point);

    /// Positive on the side that the normal points to.
    float DistanceTo(Vector3 point) const;
    /// The distance at which the ray meets the plane; nothing when it runs parallel to it or away from it.
    std::optional<float> Raycast(const Ray& ray) const;

    bool operator==(const Plane&) const = default;
};

/// Six numbers: the origin, then the direction.
bool ParseValue(std::string_view text, Ray& value);
/// Four numbers: the normal, then the distance.
bool ParseValue(std::string_view text, Plane& value);

}  // namespace Engine

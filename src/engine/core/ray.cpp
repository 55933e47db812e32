/*
 * Measures signed distances to a plane and finds where a ray meets it.
 */
#include "engine/core/ray.h"

#include <cmath>

#include "engine/core/scalar.h"

namespace Engine {

Plane Plane::FromPoint(Vector3 normal, Vector3 point) {
    const Vector3 unit = normal.Normalized();
    return {unit, -Dot(unit, point)};
}

float Plane::DistanceTo(Vector3 point) const {
    // A true length only while `Normal` has length 1, as `FromPoint` makes it.
    return Dot(Normal, point) + Distance;
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    // Height lost per unit along the ray. From 10 above the ground, straight down, it is 1 and the
    // distance 10.
    const float approach = -Dot(Normal, ray.Direction);
    if (std::abs(approach) < Math::EPSILON) {
        return std::nullopt;
    }
    const float distance = DistanceTo(ray.Origin) / approach;
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

bool ParseValue(std::string_view text, Ray& value) {
    return Math::ParseAllFloats(text, value);
}

bool ParseValue(std::string_view text, Plane& value) {
    return Math::ParseAllFloats(text, value);
}

}  // namespace Engine

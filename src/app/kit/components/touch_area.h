#pragma once

#include "engine/render/camera.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Where a tap counts as on a unit, measured from the unit's hit point.
struct TouchArea {
    /// A `Legacy` area is not used. A `Capsule` has two points, and the nearer one counts.
    enum class Types { Legacy, Point, Capsule };

    /// In pixels, divided by `Scale`. `offset` is the hit point in the world.
    float ScreenSpaceDistanceFromScreenPoint(Vector2 screenPoint, Vector3 offset,
                                             const Camera& camera) const {
        const auto distanceTo = [&](Vector3 point) {
            return Distance(screenPoint, camera.WorldToScreenPoint(offset + point).XY()) / Scale;
        };
        return Type == Types::Capsule ? std::min(distanceTo(Center), distanceTo(End)) : distanceTo(Center);
    }

    SERIALIZED(Vector3, Center);
    SERIALIZED(Types, Type);
    SERIALIZED(float, Scale, 1.0f);
    SERIALIZED(Vector3, End);
};

}  // namespace Taviolo

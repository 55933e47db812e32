#pragma once

#include "engine/render/camera.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Where a tap counts as on a unit, measured from the unit's hit point.
struct TouchArea {
    /// A `Legacy` area is not used. A `Capsule` reaches from `Center` to `End`: a tap counts by its distance
    /// to the nearest point of that line, so that its middle is as near as its ends.
    enum class Types { Legacy, Point, Capsule };

    /// In pixels, divided by `Scale`. `offset` is the hit point in the world.
    float ScreenSpaceDistanceFromScreenPoint(Vector2 screenPoint, Vector3 offset,
                                             const Camera& camera) const {
        const auto onScreen = [&](Vector3 point) { return camera.WorldToScreenPoint(offset + point).XY(); };
        const float distance = Type == Types::Capsule
                                   ? DistanceToSegment(screenPoint, onScreen(Center), onScreen(End))
                                   : Distance(screenPoint, onScreen(Center));
        return distance / Scale;
    }

    static float DistanceToSegment(Vector2 point, Vector2 start, Vector2 end) {
        const Vector2 along = end - start;
        const float lengthSquared = Dot(along, along);
        const float share =
            lengthSquared > 0.0f ? Math::Clamp01(Dot(point - start, along) / lengthSquared) : 0.0f;
        return Distance(point, start + along * share);
    }

    SERIALIZED(Vector3, Center);
    SERIALIZED(Types, Type);
    SERIALIZED(float, Scale, 1.0f);
    SERIALIZED(Vector3, End);
};

}  // namespace Taviolo

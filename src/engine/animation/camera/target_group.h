#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"

namespace Engine {

/// Several things that a virtual camera follows or looks at as one: give it this object's transform. Slots
/// with no target or no weight do not count.
class TargetGroup final : public Component {
public:
    struct Slot {
        SERIALIZED_OPTIONAL(Ref<Transform>, Target);
        SERIALIZED(float, Weight, 1);
        SERIALIZED(float, Radius, 1);
    };

    /// The box, in the axes of `toSpace`, round the targets' spheres. A target lighter than the heaviest is
    /// drawn in towards the weighted mean. Nothing when no slot counts.
    std::optional<Bounds> GetBounds(const Matrix4& toSpace = {}) const;

    /// The middle of the group on that object, otherwise the object's own position.
    static Vector3 PositionOf(const Transform& target);

    SERIALIZED(std::vector<Slot>, Targets);
};

}  // namespace Engine

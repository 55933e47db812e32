#pragma once

#include "engine/core/math.h"
#include "framework/tessark.h"

namespace Engine {
class Transform;
}

namespace Tessark::Sequencer {

/// Turns an object towards a point, closing a share of the remaining angle on each tick.
class LookAtHelper {
public:
    static constexpr float DEFAULT_ROTATE_SPEED = 5 * Math::PI;

    /// With `is2dRotate` it turns about the vertical axis only.
    void Initialize(Quaternion startRotation, float rotationSpeed, bool is2dRotate);
    /// A target at the object's own place keeps the last direction.
    void TickUpdate(float deltaTime, const Ref<Transform>& transform, Vector3 lookTarget, bool interpolate);

private:
    float _rotationSpeed = DEFAULT_ROTATE_SPEED;
    Quaternion _desiredRotation;
    Quaternion _previousRotation;
    bool _2dRotate = false;
};

}  // namespace Tessark::Sequencer

/*
 * Turns a transform towards a point, at once or by a share of the remaining turn on each tick. It
 * works from its own stored rotation, so Initialize must come first.
 */
#include "framework/sequencer/look_at_helper.h"

#include "engine/scene/transform.h"

namespace Tessark::Sequencer {

void LookAtHelper::Initialize(Quaternion startRotation, float rotationSpeed, bool is2dRotate) {
    _desiredRotation = startRotation;
    _previousRotation = startRotation;
    _rotationSpeed = rotationSpeed;
    _2dRotate = is2dRotate;
}

void LookAtHelper::TickUpdate(float deltaTime, const Ref<Transform>& transform, Vector3 lookTarget,
                              bool interpolate) {
    if (!transform) {
        return;
    }
    Vector3 direction = lookTarget - transform->Position();
    if (_2dRotate) {
        // Drops the height difference so the object doesn't tilt: a direction of (3, 4, 0) becomes
        // (3, 0, 0).
        direction.y = 0.0f;
    }
    // A target at the object's own place gives no direction, so the last desired rotation stays in
    // force.
    if (direction.Length() > Math::EPSILON) {
        _desiredRotation = Quaternion::LookRotation(direction);
    }
    _previousRotation = interpolate ? Slerp(_previousRotation, _desiredRotation, _rotationSpeed * deltaTime)
                                    : _desiredRotation;
    transform->SetRotation(_previousRotation);
}

}  // namespace Tessark::Sequencer

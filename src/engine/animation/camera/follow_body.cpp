/*
 * Moves the camera a damped part of the way to its offset from the followed target, and leaves it
 * in place without one.
 */
#include "engine/animation/camera/follow_body.h"

#include "engine/animation/camera/target_group.h"
#include "engine/animation/camera/virtual_camera.h"
#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(FollowBody);

void FollowBody::MutateState(CameraState& state, float deltaS) {
    const Ref<Transform> target = GetComponent<VirtualCamera>()->Follow;
    if (!target) {
        return;
    }
    const Vector3 goal =
        TargetGroup::PositionOf(*target) + (TurnsWithTarget ? target->Rotation() * Offset : Offset);
    // `state.Position` starts from the object's transform, where the previous result was stored,
    // so the approach continues over frames.
    state.Position += Damp(goal - state.Position, Damping, deltaS);
}

}  // namespace Engine

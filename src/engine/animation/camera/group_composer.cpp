/*
 * Fits the field of view to the looked-at group, measured in axes that face the look-at point, and
 * then lets the composer aim. The zoom must come first, because the aim turns screen shares into
 * angles with that field of view.
 */
#include "engine/animation/camera/group_composer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/camera/target_group.h"
#include "engine/animation/camera/virtual_camera.h"
#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(GroupComposer);

void GroupComposer::MutateState(CameraState& state, float deltaS) {
    const Ref<Transform> target = GetComponent<VirtualCamera>()->LookAtTarget;
    const Ref<TargetGroup> group = target ? target->GetComponent<TargetGroup>() : nullptr;
    const Quaternion view = Quaternion::LookRotation(state.LookAt.value_or(state.Position) - state.Position);
    const Matrix4 toView = Matrix4::Rotate(view.Inverse()) * Matrix4::Translate(-state.Position);

    if (const std::optional<Bounds> bounds = group ? group->GetBounds(toView) : std::nullopt) {
        // Width counts as the height it needs: a box 16 wide and 4 high at 16:9 needs 9, and 11.25
        // at a framing size of 0.8. From a distance of 10 that fits about 58.7 degrees.
        const float height =
            std::max(bounds->Size.y, bounds->Size.x / state.Aspect) / std::max(FramingSize, Math::EPSILON);
        const float fitting = 2 * std::atan2(height / 2, bounds->Center.z) * Math::RAD_TO_DEG;
        // Zero means that nothing has been fitted yet, so the first fit snaps instead of zooming
        // in from 0.
        _fieldOfView += Damp(fitting - _fieldOfView, FrameDamping, _fieldOfView > 0 ? deltaS : -1);
        _fieldOfView = Math::Clamp(_fieldOfView, MinimumFov, MaximumFov);
        state.FieldOfView = _fieldOfView;
    }
    Composer::MutateState(state, deltaS);
}

}  // namespace Engine

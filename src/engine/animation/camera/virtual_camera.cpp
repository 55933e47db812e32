/*
 * Builds a new state from the object's transform and fields, runs the body and then the aim over
 * it, and stores the resulting pose in the transform. The transform is what carries the pose to
 * the next update, so damped stages continue from there. The position correction is not stored, so
 * a shake does not add up.
 */
#include "engine/animation/camera/virtual_camera.h"

#include "engine/animation/camera/target_group.h"
#include "engine/scene/active_list.h"
#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(VirtualCamera);

const CameraState& VirtualCamera::UpdateState(float aspect, float deltaS) {
    const Ref<Transform> transform = GetTransform();
    // Replaces the whole state, which drops the last update's correction and look-at point.
    _state = {.Position = transform->Position(),
              .Rotation = transform->Rotation(),
              .FieldOfView = FieldOfView,
              .Aspect = aspect};
    if (LookAtTarget) {
        _state.LookAt = TargetGroup::PositionOf(*LookAtTarget);
    }
    const CameraState before = _state;
    RunStage(CameraStageKind::Body, deltaS);
    RunStage(CameraStageKind::Aim, deltaS);

    // Writing back what has not changed would let rounding errors pile up under a moving parent.
    if (_state.Position != before.Position) {
        transform->SetPosition(_state.Position);
    }
    if (_state.Rotation != before.Rotation) {
        transform->SetRotation(_state.Rotation);
    }
    return _state;
}

// Runs in every frame, so it walks the components in place rather than collecting them.
void VirtualCamera::RunStage(CameraStageKind kind, float deltaS) {
    const std::vector<Ref<Component>>& components = Host().Components();
    // Walks by index and reads the size anew each time, so a component appended by a stage does
    // not invalidate the loop.
    for (size_t index = 0; index < components.size(); ++index) {
        auto* stage = dynamic_cast<CameraStage*>(components[index].Get());
        if (stage != nullptr && stage->IsEnabled() && stage->Kind() == kind) {
            stage->MutateState(_state, deltaS);
        }
    }
    // A second walk, so that extensions see the finished stage wherever they stand among the
    // components.
    for (size_t index = 0; index < components.size(); ++index) {
        auto* extension = dynamic_cast<CameraExtension*>(components[index].Get());
        if (extension != nullptr && extension->IsEnabled()) {
            extension->AfterStage(kind, _state, deltaS);
        }
    }
}

void VirtualCamera::OnEnable() {
    ActiveList<VirtualCamera>::Add(this);
}

// Enabling again appends to the list anew, and with it the camera wins ties of priority in the
// brain.
void VirtualCamera::OnDisable() {
    ActiveList<VirtualCamera>::Remove(this);
}

}  // namespace Engine

/*
 * Converts between engine cameras and points of view: CameraInfoOf reads a transform, a field of
 * view and a name from a camera, and ApplyTo writes the first two to one.
 */
#include "tools/preview/vossel_camera_info.h"

#include "engine/animation/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Tessark::Vossel {

REGISTER_TYPE(VosselCameraProxy);

Taviolo::VosselCameraInfo CameraInfoOf(const Camera& camera) {
    return {.Transform = camera.GetTransform(), .FieldOfView = camera.FieldOfView, .Name = camera.Name()};
}

// The placeholder must not be null. It is moved once, here, so the result does not follow the
// virtual camera, and a second call with the same placeholder moves the earlier result too.
Taviolo::VosselCameraInfo CameraInfoOf(const VirtualCamera& camera, const Ref<SceneObject>& placeholder) {
    const Ref<Transform> transform = placeholder->GetTransform();
    transform->SetPosition(camera.GetTransform()->Position());
    transform->SetRotation(camera.GetTransform()->Rotation());
    return {.Transform = transform, .FieldOfView = camera.FieldOfView, .Name = placeholder->Name()};
}

void ApplyTo(const Taviolo::VosselCameraInfo& info, Camera& camera) {
    // Without a transform the camera keeps its field of view as well.
    if (!info.Transform) {
        return;
    }
    camera.GetTransform()->SetPosition(info.Transform->Position());
    camera.GetTransform()->SetRotation(info.Transform->Rotation());
    camera.FieldOfView = info.FieldOfView;
}

std::optional<Taviolo::VosselCameraInfo> VosselCameraProxy::GetCameraInfo() const {
    const Ref<Camera> camera = GetComponent<Camera>();
    return camera ? std::optional(CameraInfoOf(*camera)) : std::nullopt;
}

}  // namespace Tessark::Vossel

#pragma once

#include "battle/authoring/camera_proxy_actions.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class Camera;
class VirtualCamera;
}  // namespace Engine

namespace Tessark::Vossel {

/// A point of view of an engine camera: its transform, followed as it moves, and its field of view.
Taviolo::VosselCameraInfo CameraInfoOf(const Camera& camera);
/// Of a virtual camera, through a placeholder that is put where it stands.
Taviolo::VosselCameraInfo CameraInfoOf(const VirtualCamera& camera, const Ref<SceneObject>& placeholder);
/// Puts the camera where the point of view is, looking its way, with its field of view.
void ApplyTo(const Taviolo::VosselCameraInfo& info, Camera& camera);

/// Marks a camera in a scene as a point of view that the camera menu offers; one may be the default.
class VosselCameraProxy final : public Component {
public:
    SERIALIZED(bool, _useOnStartup);

    /// Of the camera on the same object; none without one.
    std::optional<Taviolo::VosselCameraInfo> GetCameraInfo() const;
    bool ShouldUseOnStartup() const { return _useOnStartup; }
};

}  // namespace Tessark::Vossel

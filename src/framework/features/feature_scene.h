#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Camera;
}

namespace Tessark {

/// The root of a feature's 3D scene. It gives the main camera the lens and the place of the scene's own
/// camera, or lets that one take over, until the scene ends.
class AFeatureScene : public Component {
public:
    /// Leaves the scene hidden.
    virtual void Initialize();
    virtual void Shutdown();
    virtual void Show(bool show);

protected:
    Ref<Camera> _mainCamera;

    /// What `Show` switches.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _rootObject);
    SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, _rootObjects);
    SERIALIZED_OPTIONAL(Ref<Camera>, _camera);
    SERIALIZED(bool, _useSceneCameraAsMainCamera);

private:
    void TakeOverMainCamera();

    float _originalFov = 0.0f;
    Color _originalBackgroundColor;
    float _originalNearClip = 0.0f;
    float _originalFarClip = 0.0f;
};

}  // namespace Tessark

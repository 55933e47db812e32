#pragma once

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Tessark::Vossel {

class InputFallthrough;

/// Sits in the tool's scene and builds the tool's container below the framework's when the scene starts, and
/// takes it down with the scene.
class VosselInstaller final : public Component {
public:
    static constexpr const char* SCENE_NAME = "vossel_main";
    static constexpr const char* UNIT_REGISTRY_ID = "Unit";
    static constexpr const char* GROUND_PLANE_ID = "GroundPlane";

    SERIALIZED_OPTIONAL(Ref<InputFallthrough>, _inputFallthrough);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _groundPlaneGo);

    void InstallBindings();

    /// Null until the scene has woken, and again once it has gone.
    const Ref<Container>& VosselContainer() const { return _container; }
    /// The installer of the tool's scene that is running, if any.
    static Ref<VosselInstaller> Current();

private:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void DisposeContainer();

    Ref<Container> _container;
};

}  // namespace Tessark::Vossel

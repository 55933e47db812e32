#pragma once

#include "engine/ui/mesh_effect.h"
#include "framework/tessark.h"

namespace Engine {
class Material;
}

namespace Tessark::UI {

/// A shine that sweeps across the graphic on its object every few seconds, in step with all others.
class AnimatedGradientEffect final : public MeshEffect {
public:
    enum class Mode { Disabled, StartAnimation, EndAnimation };

    /// For the `AnimatedGradientEffectController`.
    void SetMode(Mode mode);
    void SetOffset(float offset);

    void ModifyMesh(UiMesh& mesh) override;

private:
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetColors(Color start, Color end);

    Ref<Material> _instancedMaterial;
    SERIALIZED(Axis, _gradientType, Axis::Horizontal);
    /// Gives the shader. Without one, nothing shines.
    SERIALIZED_OPTIONAL(Ref<Material>, _material);
    SERIALIZED(Color, _startGradientColor, Color::Blue());
    SERIALIZED(Color, _endGradientColor, Color::Black());
};

}  // namespace Tessark::UI

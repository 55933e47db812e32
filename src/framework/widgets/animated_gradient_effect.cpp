/*
 * Writes each vertex's place along the gradient into the mesh, and puts its own material on the
 * graphic while a sweep runs. The controller drives it through `SetMode` and `SetOffset`, from
 * registration on waking until destruction.
 */
#include "framework/widgets/animated_gradient_effect.h"

#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/animated_gradient_effect_controller.h"

namespace Tessark::UI {
namespace {

constexpr PropertyId OFFSET = Shader::PropertyToId("_Offset");
constexpr PropertyId GRADIENT_START_COLOR = Shader::PropertyToId("_GradientStartColor");
constexpr PropertyId GRADIENT_END_COLOR = Shader::PropertyToId("_GradientEndColor");

}  // namespace

REGISTER_TYPE(AnimatedGradientEffect);

void AnimatedGradientEffect::SetMode(Mode mode) {
    const Ref<Graphic> graphic = GetGraphic();
    if (!graphic) {
        return;
    }
    if (mode == Mode::Disabled || !IsActiveAndEnabled() || !graphic->IsEnabled() || !_instancedMaterial) {
        graphic->SetMaterial(nullptr);
    } else if (mode == Mode::StartAnimation) {
        graphic->SetMaterial(_instancedMaterial);
        SetColors(_startGradientColor, _endGradientColor);
    } else {
        // Only swaps the colours, and relies on `StartAnimation` having set the material.
        SetColors(_endGradientColor, _startGradientColor);
    }
}

void AnimatedGradientEffect::SetOffset(float offset) {
    if (_instancedMaterial) {
        _instancedMaterial->SetFloat(OFFSET, offset);
    }
}

void AnimatedGradientEffect::ModifyMesh(UiMesh& mesh) {
    const Rect& rect = HostRect().GetRect();
    const float size = Along(rect.Size(), _gradientType);
    // A rect with no extent along the axis would make the division below divide by zero.
    if (size == 0.0f) {
        return;
    }
    for (UiVertex& vertex : mesh.vertices) {
        // With a width of 200 and a left edge at -100, a vertex at x = -50 gets 50 / 200 = 0.25.
        const float t = Along(vertex.position.XY() - rect.Min(), _gradientType) / size;
        vertex.uv1 = {t, t};
    }
}

void AnimatedGradientEffect::OnWake() {
    if (_material) {
        // Takes only the shader from `_material`; colours and offset are set on this instance
        // alone.
        _instancedMaterial = New<Material>(_material->ShaderName());
    }
    // Comes after the material is made, since registering calls `SetMode` straight back.
    AnimatedGradientEffectController::Register(this);
}

void AnimatedGradientEffect::OnDisable() {
    MeshEffect::OnDisable();
    // The effect stays registered, so once enabled again it joins in at a later `StartAnimation`.
    SetMode(Mode::Disabled);
}

void AnimatedGradientEffect::OnDestroy() {
    AnimatedGradientEffectController::Unregister(this);
}

void AnimatedGradientEffect::SetColors(Color start, Color end) {
    _instancedMaterial->SetColor(GRADIENT_START_COLOR, start);
    _instancedMaterial->SetColor(GRADIENT_END_COLOR, end);
}

}  // namespace Tessark::UI

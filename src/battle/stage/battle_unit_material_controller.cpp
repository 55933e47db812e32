#include "battle/stage/battle_unit_material_controller.h"

#include "engine/render/mesh_renderer.h"
#include "framework/logging/log.h"
#include "units/presentation/material_property_stack.h"

namespace Taviolo {

using namespace MaterialPropertyStackExt;

namespace {

constexpr PropertyId COLOR = Shader::PropertyToId("_ColorTint");
constexpr PropertyId RIM_MIN = Shader::PropertyToId("_RimMin");
constexpr PropertyId RIM_MAX = Shader::PropertyToId("_RimMax");
constexpr PropertyId RIM_COLOR = Shader::PropertyToId("_RimColor");
constexpr PropertyId OUTLINE_COLOR = Shader::PropertyToId("_OutlineColor");
constexpr PropertyId OPACITY = Shader::PropertyToId("_Opacity");

bool UsesUnitShader(const Renderer& renderer, const SceneObject& root) {
    for (const Ref<Material>& material : renderer.SharedMaterials()) {
        if (!material) {
            Log::Error(LogCategory::Asset, "{0} has skinned renderer ({1}) with no material", root.Name(),
                       renderer.Name());
        } else if (material->ShaderName() == Shader::UNIT) {
            return true;
        }
    }
    return false;
}

/// Gives the id, and leaves an invalid one in its place.
int Take(int& stackId) {
    return std::exchange(stackId, MaterialPropertyStack::INVALID_STACK_ID);
}

}  // namespace

BattleUnitMaterialController::BattleUnitMaterialController(const Ref<SceneObject>& root) : _rootGo(root) {
    if (!root) {
        return;
    }
    MaterialPropertyStack::Renderers renderers;
    for (const auto& renderer : root->GetComponentsInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) {
        if (UsesUnitShader(*renderer, *root)) {
            // The copies that the overrides write to are made with the model, not at its first hit.
            renderer->OwnMaterials();
            renderers.push_back(renderer);
        }
    }
    // A unit's first hit, tint or fade finds its room made too.
    const Ref<MaterialPropertyStack> stack = MaterialStackCreate(root, std::move(renderers));
    for (const PropertyId property : {RIM_MIN, RIM_MAX, OPACITY}) {
        stack->Floats.Reserve(property);
    }
    for (const PropertyId property : {COLOR, RIM_COLOR, OUTLINE_COLOR}) {
        stack->Colors.Reserve(property);
    }
}

void BattleUnitMaterialController::SetColor(Color color) {
    MaterialStackSetColor(_rootGo, _colorStackId, COLOR, color);
}

void BattleUnitMaterialController::ResetColor() {
    MaterialStackEndColor(_rootGo, Take(_colorStackId), COLOR);
}

void BattleUnitMaterialController::SetOutlineColor(Color color) {
    MaterialStackSetColor(_rootGo, _outlineColorStackId, OUTLINE_COLOR, color);
}

void BattleUnitMaterialController::ResetOutlineColor() {
    MaterialStackEndColor(_rootGo, Take(_outlineColorStackId), OUTLINE_COLOR);
}

void BattleUnitMaterialController::SetRimValues(float rimMin, float rimMax, Color rimColor) {
    MaterialStackSetFloat(_rootGo, _rimMinStackId, RIM_MIN, rimMin);
    MaterialStackSetFloat(_rootGo, _rimMaxStackId, RIM_MAX, rimMax);
    MaterialStackSetColor(_rootGo, _rimColorStackId, RIM_COLOR, rimColor);
}

void BattleUnitMaterialController::ResetRimValues() {
    MaterialStackEndFloat(_rootGo, Take(_rimMinStackId), RIM_MIN);
    MaterialStackEndFloat(_rootGo, Take(_rimMaxStackId), RIM_MAX);
    MaterialStackEndColor(_rootGo, Take(_rimColorStackId), RIM_COLOR);
}

void BattleUnitMaterialController::SetOpacity(float opacity) {
    MaterialStackSetFloat(_rootGo, _opacityStackId, OPACITY, opacity);
}

void BattleUnitMaterialController::ResetOpacity() {
    MaterialStackEndFloat(_rootGo, Take(_opacityStackId), OPACITY);
}

void BattleUnitMaterialController::ResetMaterials() {
    ResetColor();
    ResetOutlineColor();
    ResetRimValues();
    ResetOpacity();
}

void BattleUnitMaterialController::Destroy() {
    ResetMaterials();
    _rootGo = nullptr;
}

}  // namespace Taviolo

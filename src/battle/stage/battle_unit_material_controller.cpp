/*
 * Overrides shader properties on the skinned renderers of one model that use the unit shader. The
 * constructor gathers those renderers and makes the model's property stack. After that, each
 * setter passes the stack its property with the stored entry id, and each reset ends that entry
 * and forgets the id. Destroy ends all the overrides before it drops the model.
 */
#include "battle/stage/battle_unit_material_controller.h"

#include "engine/render/mesh_renderer.h"
#include "framework/logging/log.h"
#include "units/presentation/material_property_stack.h"

namespace Taviolo {

using namespace MaterialPropertyStackExt;

namespace {

constexpr PropertyId s_colorHash = Shader::PropertyToId("_ColorTint");
constexpr PropertyId s_rimMinHash = Shader::PropertyToId("_RimMin");
constexpr PropertyId s_rimMaxHash = Shader::PropertyToId("_RimMax");
constexpr PropertyId s_rimColorHash = Shader::PropertyToId("_RimColor");
constexpr PropertyId s_outlineColorHash = Shader::PropertyToId("_OutlineColor");
constexpr PropertyId s_opacityHash = Shader::PropertyToId("_Opacity");

// One slot with the unit shader is enough. An empty slot is logged and passed over, so a renderer
// with the slots {none, unit shader} still counts.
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
    // The id is cleared as it is read, so a second reset passes the invalid id instead of one that
    // has already ended.
    return std::exchange(stackId, MaterialPropertyStack::INVALID_STACK_ID);
}

}  // namespace

BattleUnitMaterialController::BattleUnitMaterialController(const Ref<SceneObject>& root) : _rootGo(root) {
    if (!root) {
        return;
    }
    MaterialPropertyStack::Renderers renderers;
    // Inactive children are searched too, so a part that is switched off now has the overrides
    // when it is shown later.
    for (const auto& renderer : root->GetComponentsInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) {
        if (UsesUnitShader(*renderer, *root)) {
            // The copies that the overrides write to are made with the model, not at its first hit.
            renderer->OwnMaterials();
            renderers.push_back(renderer);
        }
    }
    // A unit's first hit, tint or fade finds its room made too.
    const Ref<MaterialPropertyStack> stack = MaterialStackCreate(root, std::move(renderers));
    for (const PropertyId property : {s_rimMinHash, s_rimMaxHash, s_opacityHash}) {
        stack->Floats.Reserve(property);
    }
    for (const PropertyId property : {s_colorHash, s_rimColorHash, s_outlineColorHash}) {
        stack->Colors.Reserve(property);
    }
}

void BattleUnitMaterialController::SetColor(Color color) {
    MaterialStackSetColor(_rootGo, _colorStackId, s_colorHash, color);
}

void BattleUnitMaterialController::ResetColor() {
    MaterialStackEndColor(_rootGo, Take(_colorStackId), s_colorHash);
}

void BattleUnitMaterialController::SetOutlineColor(Color color) {
    MaterialStackSetColor(_rootGo, _outlineColorStackId, s_outlineColorHash, color);
}

void BattleUnitMaterialController::ResetOutlineColor() {
    MaterialStackEndColor(_rootGo, Take(_outlineColorStackId), s_outlineColorHash);
}

// The rim light is three stack entries with an id each. They are set together here, and
// ResetRimValues has to end all three.
void BattleUnitMaterialController::SetRimValues(float rimMin, float rimMax, Color rimColor) {
    MaterialStackSetFloat(_rootGo, _rimMinStackId, s_rimMinHash, rimMin);
    MaterialStackSetFloat(_rootGo, _rimMaxStackId, s_rimMaxHash, rimMax);
    MaterialStackSetColor(_rootGo, _rimColorStackId, s_rimColorHash, rimColor);
}

void BattleUnitMaterialController::ResetRimValues() {
    MaterialStackEndFloat(_rootGo, Take(_rimMinStackId), s_rimMinHash);
    MaterialStackEndFloat(_rootGo, Take(_rimMaxStackId), s_rimMaxHash);
    MaterialStackEndColor(_rootGo, Take(_rimColorStackId), s_rimColorHash);
}

void BattleUnitMaterialController::SetOpacity(float opacity) {
    MaterialStackSetFloat(_rootGo, _opacityStackId, s_opacityHash, opacity);
}

void BattleUnitMaterialController::ResetOpacity() {
    MaterialStackEndFloat(_rootGo, Take(_opacityStackId), s_opacityHash);
}

// Destroy relies on this to end whatever is still overridden, so a new override needs its reset
// here as well.
void BattleUnitMaterialController::ResetMaterials() {
    ResetColor();
    ResetOutlineColor();
    ResetRimValues();
    ResetOpacity();
}

void BattleUnitMaterialController::Destroy() {
    // This must come before the model is dropped, because the resets reach the stack through
    // _rootGo.
    ResetMaterials();
    _rootGo = nullptr;
}

}  // namespace Taviolo

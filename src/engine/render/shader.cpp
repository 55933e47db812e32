/*
 * Keeps one property block for the whole app, which the global setters fill and
 * GlobalShaderProperties hands out as const, so changes to it go through those setters. Setting an
 * id again replaces its value.
 */
#include "engine/render/shader.h"

#include "engine/core/app_static.h"
#include "engine/render/material_property_block.h"

namespace Engine {
namespace {

AppStatic<MaterialPropertyBlock> s_globals;

}  // namespace

const MaterialPropertyBlock& GlobalShaderProperties() {
    return *s_globals;
}

void Shader::SetGlobalFloat(PropertyId id, float value) {
    s_globals->SetFloat(id, value);
}

void Shader::SetGlobalVector(PropertyId id, Vector4 value) {
    s_globals->SetVector(id, value);
}

void Shader::SetGlobalColor(PropertyId id, Color value) {
    s_globals->SetColor(id, value);
}

Color Shader::GetGlobalColor(PropertyId id) {
    return s_globals->GetColor(id);
}

}  // namespace Engine

/*
 * Gives a new material its shader's starting values, and copies or changes its state. Colours,
 * numbers and textures live in the inherited property block, while blend mode, queue and keywords
 * are the material's own, so a copy has to carry both.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace Engine {

Material::Material(std::string_view shaderName) : _shaderName(shaderName) {
    SetColor(COLOR, Color::White());
    // Even a null texture adds the property, with scale 1, 1 and offset 0, 0.
    SetTexture(MAIN_TEXTURE, nullptr);
    if (shaderName == Shader::UNIT) {
        SetColor("_ColorTint", Color::White());
        SetColor("_OutlineColor", {0.08f, 0.06f, 0.14f});
        SetColor("_RimColor", {1, 1, 1, 0.3f});
        SetFloat("_RimMin", 0.55f);
        SetFloat("_RimMax", 1);
        SetFloat("_Opacity", 1);
    } else if (shaderName == Shader::GRID_PLANE) {
        SetBlend(BlendMode::Transparent);
    }
}

Ref<Material> Material::Copy() const {
    const Ref<Material> copy = New<Material>(_shaderName);
    copy->SetName(Name());
    copy->CopyPropertiesFrom(*this);
    copy->_blend = _blend;
    // Copied apart from the blend mode, since SetRenderQueue may have moved it off that mode's
    // usual queue.
    copy->_renderQueue = _renderQueue;
    copy->_keywords = _keywords;
    return copy;
}

Ref<Texture> Material::MainTexture() const {
    return GetTexture(MAIN_TEXTURE);
}

void Material::SetMainTexture(Ref<Texture> texture) {
    SetTexture(MAIN_TEXTURE, std::move(texture));
}

// Replaces a queue set earlier, so a custom one has to be set after this. Additive goes to the
// transparent queue too.
void Material::SetBlend(BlendMode blend) {
    _blend = blend;
    _renderQueue = blend == BlendMode::Opaque ? OPAQUE_QUEUE : TRANSPARENT_QUEUE;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) {
        _keywords.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(_keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

}  // namespace Engine

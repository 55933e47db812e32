#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/render/material_property_block.h"

namespace Engine {

/// How a surface looks: a shader, and values for its properties (`material->SetColor("_Color", red)`).
class Material final : public Asset, public MaterialPropertyBlock {
public:
    enum class BlendMode { Opaque, Transparent, Additive };

    static constexpr PropertyId COLOR = Shader::PropertyToId("_Color");
    static constexpr PropertyId MAIN_TEXTURE = Shader::PropertyToId("_MainTex");

    /// Lower queues are drawn first; from TRANSPARENT_QUEUE on, surfaces are blended from back to front.
    static constexpr int OPAQUE_QUEUE = 2000;
    static constexpr int TRANSPARENT_QUEUE = 3000;

    /// Starts with the shader's default values. An unknown shader draws like Shader::LIT.
    explicit Material(std::string_view shaderName = Shader::LIT);

    Ref<Material> Copy() const;

    const std::string& ShaderName() const { return _shaderName; }

    Ref<Texture> MainTexture() const;
    void SetMainTexture(Ref<Texture> texture);

    /// Setting the blend mode also moves the material to the matching queue.
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend);
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

private:
    std::string _shaderName;
    BlendMode _blend = BlendMode::Opaque;
    int _renderQueue = OPAQUE_QUEUE;
    std::vector<std::string> _keywords;
};

}  // namespace Engine

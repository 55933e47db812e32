#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Saves what a render texture's cameras see as a picture.
class RTCopy2Texture2D final : public Component {
public:
    /// The bytes of a PNG file; empty when the texture is missing or not created.
    static std::vector<uint8_t> SaveRenderTextureAsPng(const Ref<RenderTexture>& texture) {
        return texture && texture->IsCreated() ? texture->ReadPixels().EncodePng() : std::vector<uint8_t>();
    }

    // Authored beside it; the saving does not read them.
    SERIALIZED_OPTIONAL(Ref<Texture>, OutputTexture);
    SERIALIZED_OPTIONAL(Ref<Texture>, BlankTexture);
    SERIALIZED_OPTIONAL(Ref<RenderTexture>, rtx);
};

}  // namespace Taviolo

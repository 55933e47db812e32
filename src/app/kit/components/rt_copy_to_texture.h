#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_texture.h"
#include "framework/tessark.h"

namespace Taviolo::RTCopy2Texture2D {

/// What the texture's cameras see, as the bytes of a PNG file; empty when it is missing or not created.
inline std::vector<uint8_t> SaveRenderTextureAsPng(const Ref<RenderTexture>& texture) {
    return texture && texture->IsCreated() ? texture->ReadPixels().EncodePng() : std::vector<uint8_t>();
}

}  // namespace Taviolo::RTCopy2Texture2D

/*
 * Builds a texture with neither pixels nor painter, drops its driver copy on Release, and reads it
 * back by having it drawn first.
 */
#include "engine/render/render_texture.h"

#include "engine/render/gl/frame.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int samples)
    : Texture(width, height, nullptr), _samples(samples) {}

void RenderTexture::Release() {
    _isCreated = false;
    Gpu().reset();
}

Bitmap RenderTexture::ReadPixels() {
    return Gl::DrawTexture(*this).ReadPicture();
}

}  // namespace Engine

/*
 * Finds the driver's texture for an engine texture: the picture of a render target, a shared clear
 * pixel, or an upload kept in the texture's own Gpu slot and renewed when its revision changes.
 */
#include "engine/render/gl/gl_texture.h"

#include "engine/render/gl/gl_target.h"
#include "engine/render/render_texture.h"

namespace Engine::Gl {
namespace {

struct UploadedTexture final : GpuResource {
    TextureName name;
    uint32_t revision = 0;
};

void UploadPixels(const Bitmap& bitmap) {
    State::TexImage2D(bitmap.Width(), bitmap.Height(), bitmap.Pixels().data());
}

/// What a texture that nothing has been drawn into yet shows. It is made once and lives with the context.
GLuint Transparent() {
    static const TextureName* const transparent = [] {
        const auto* name = new TextureName;
        static constexpr Color32 CLEAR{0, 0, 0, 0};
        State::BindTexture(*name);
        State::TexImage2D(1, 1, &CLEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return name;
    }();
    return *transparent;
}

// Works on whatever texture is bound, so the bind must come first.
void Upload(const Texture& texture) {
    const GLint wrap = texture.Wrap() == Texture::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture.IsDistanceField()) {
        UploadPixels(texture.Pixels());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return;
    }
    Bitmap pixels = texture.Pixels();
    // Done before the mipmaps, so that clear texels lend no colour when averaged: opaque red
    // beside clear green gives half-clear red.
    pixels.MultiplyByAlpha();
    UploadPixels(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace

void BindTexture(const Texture* texture) {
    // The cast yields null for a null texture, which then falls through to white.
    if (const auto* drawnInto = dynamic_cast<const RenderTexture*>(texture)) {
        const auto* target = static_cast<const Target*>(drawnInto->Gpu().get());
        State::BindTexture(target != nullptr ? target->Picture() : Transparent());
        return;
    }
    const Texture& source = texture != nullptr ? *texture : *Texture::White();
    if (!source.Gpu()) {
        source.Gpu() = std::make_unique<UploadedTexture>();
    }
    auto& uploaded = static_cast<UploadedTexture&>(*source.Gpu());
    State::BindTexture(uploaded.name);
    // Stores the new revision and compares the old one: going from 3 to 5 between binds costs one
    // upload.
    if (std::exchange(uploaded.revision, source.Revision()) != source.Revision()) {
        Upload(source);
    }
}

}  // namespace Engine::Gl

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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.Width(), bitmap.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.Pixels().data());
}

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
    pixels.MultiplyByAlpha();
    UploadPixels(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace

void BindTexture(const Texture* texture) {
    if (const auto* drawnInto = dynamic_cast<const RenderTexture*>(texture)) {
        if (const auto* target = static_cast<const Target*>(drawnInto->Gpu().get())) {
            glBindTexture(GL_TEXTURE_2D, target->Picture());
        } else {
            // Nothing has been drawn into it yet.
            static const Color32 TRANSPARENT;
            glBindTexture(GL_TEXTURE_2D, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &TRANSPARENT);
        }
        return;
    }
    const Texture& source = texture != nullptr ? *texture : *Texture::White();
    if (!source.Gpu()) {
        source.Gpu() = std::make_unique<UploadedTexture>();
    }
    auto& uploaded = static_cast<UploadedTexture&>(*source.Gpu());
    glBindTexture(GL_TEXTURE_2D, uploaded.name);
    if (std::exchange(uploaded.revision, source.Revision()) != source.Revision()) {
        Upload(source);
    }
}

}  // namespace Engine::Gl

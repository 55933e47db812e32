#pragma once

#include <memory>

#include "engine/render/bitmap.h"
#include "engine/render/gl/gl_name.h"
#include "engine/render/gpu_resource.h"

namespace Engine::Gl {

/// Something to draw into, with depth and stencil. `Finish` turns what was drawn into its picture, so the
/// previous picture can be shown in the next.
class Target final : public GpuResource {
public:
    /// The target in the slot, made anew if it is missing or does not match.
    static Target& In(std::unique_ptr<GpuResource>& slot, int width, int height, int samples);

    Target(int width, int height, int samples);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Begin() const;
    void Finish() const;

    GLuint Picture() const { return _picture; }
    /// With straight alpha.
    Bitmap ReadPicture() const;
    /// Stretches the picture from one corner of a framebuffer to another.
    void CopyPictureTo(GLuint framebuffer, int left, int bottom, int right, int top) const;

private:
    int _width;
    int _height;
    int _samples;
    RenderbufferName _color;
    RenderbufferName _depthAndStencil;
    FramebufferName _drawing;
    TextureName _picture;
    FramebufferName _finished;
};

}  // namespace Engine::Gl

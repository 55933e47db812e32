/*
 * Keeps two framebuffers for each target: one of renderbuffers, multisampled on request, that
 * takes the drawing, and one around a texture that holds the finished picture. Drawing goes
 * between Begin and Finish, and the picture changes at Finish. No method restores the framebuffer
 * bindings it changes, so callers bind their own afterwards.
 */
#include "engine/render/gl/gl_target.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Gl {
namespace {

// What every OpenGL ES 3 driver offers.
constexpr int MAX_SAMPLES = 4;

void Attach(GLuint renderbuffer, GLenum attachment, GLenum format, int width, int height, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Zero asks for plain storage: 1 sample becomes 0, and 8 become 4. Colour and depth must get
    // the same count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, MAX_SAMPLES) : 0,
                                     format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

}  // namespace

// The slot must hold a Target or nothing, as the cast is unchecked. A replacement ends the life of
// the old target, and of references to it.
Target& Target::In(std::unique_ptr<GpuResource>& slot, int width, int height, int samples) {
    const auto* old = static_cast<const Target*>(slot.get());
    // Compares the samples as asked for, not as capped, so asking for 8 twice does not rebuild the
    // target.
    if (old == nullptr || old->_width != width || old->_height != height || old->_samples != samples) {
        slot = std::make_unique<Target>(width, height, samples);
    }
    return static_cast<Target&>(*slot);
}

Target::Target(int width, int height, int samples) : _width(width), _height(height), _samples(samples) {
    State::BindTexture(_picture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _finished);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
    // Makes the picture transparent for anyone who shows it before the first Finish.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    glBindFramebuffer(GL_FRAMEBUFFER, _drawing);
    Attach(_color, GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    Attach(_depthAndStencil, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, width, height, samples);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The graphics driver cannot draw a picture of this size");
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

void Target::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawing);
    glViewport(0, 0, _width, _height);
}

void Target::Finish() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawing);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _finished);
    // Merging samples requires equal rectangles in source and destination, so any stretching is
    // left to CopyPictureTo.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Bitmap Target::ReadPicture() const {
    Bitmap bitmap(_width, _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _finished);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    bitmap.DivideByAlpha();
    return bitmap;
}

void Target::CopyPictureTo(GLuint framebuffer, int left, int bottom, int right, int top) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _finished);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, _width, _height, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace Engine::Gl

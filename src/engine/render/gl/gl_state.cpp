/*
 * Makes the driver's bind, draw and upload calls and tallies them in the figures of the current
 * frame. A bind whose name matches the recorded one goes no further, so neither the driver nor the
 * counters see it. The tallies build up until FinishFrame moves them to the last frame, where
 * RenderStats reads them.
 */
#include "engine/render/gl/gl_state.h"

#include <utility>

#include "engine/core/app_static.h"

namespace Engine::Gl::State {
namespace {

constexpr int64_t BYTES_IN_PIXEL = 4;

struct Figures {
    RenderCounters current;
    RenderCounters lastFrame;
    int64_t framesDrawn = 0;
    int64_t framesReused = 0;
    RenderStats::ShareWatcher shareWatcher;
    RenderStats::UploadWatcher uploadWatcher;
};

// The driver's context lives as long as the process, and so do its bindings.
GLuint s_program = 0;
// Describes a single texture unit, so it holds true while the same unit stays active and 2D binds
// go through BindTexture.
GLuint s_texture = 0;
AppStatic<Figures> s_figures;

}  // namespace

void UseProgram(GLuint program) {
    if (program != s_program) {
        glUseProgram(program);
        s_program = program;
        ++s_figures->current.programBinds;
    }
}

void BindTexture(GLuint texture) {
    if (texture != s_texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        s_texture = texture;
        ++s_figures->current.textureBinds;
    }
}

void DeleteTextures(GLsizei count, const GLuint* textures) {
    for (GLsizei index = 0; index < count; ++index) {
        // Deleting the bound texture makes the driver bind 0 in its place, and the record follows.
        // Were the old name kept, a new texture given the same name would pass for bound and its
        // bind be skipped.
        if (textures[index] == s_texture) {
            s_texture = 0;
        }
    }
    glDeleteTextures(count, textures);
}

void DrawElements(size_t firstIndex, size_t indexCount) {
    // The driver takes an offset in bytes into the bound index buffer: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
    ++s_figures->current.drawCalls;
    // Counts indices, so a vertex shared by two triangles counts twice.
    s_figures->current.vertices += static_cast<int64_t>(indexCount);
}

void DrawArrays(GLsizei vertexCount) {
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    ++s_figures->current.drawCalls;
    s_figures->current.vertices += vertexCount;
}

void DrawInstances(GLsizei vertexCount, GLsizei instanceCount) {
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount, instanceCount);
    ++s_figures->current.drawCalls;
    s_figures->current.vertices += int64_t{vertexCount} * instanceCount;
}

void BufferData(GLenum target, size_t bytes, const void* data) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    ++s_figures->current.bufferUploads;
    // A buffer that is only sized, to be filled by parts, has sent nothing yet.
    s_figures->current.uploadedBytes += data != nullptr ? static_cast<int64_t>(bytes) : 0;
}

// Adds bytes but no upload; BufferData or CountUpload counts that, once for however many pieces
// follow.
void BufferSubData(GLenum target, size_t offset, size_t bytes, const void* data) {
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    s_figures->current.uploadedBytes += static_cast<int64_t>(bytes);
}

void CountUpload() {
    ++s_figures->current.bufferUploads;
}

void TexImage2D(GLsizei width, GLsizei height, const void* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    ++s_figures->current.textureUploads;
    s_figures->current.uploadedBytes += BYTES_IN_PIXEL * width * height;
}

bool IsWatchingShares() {
    return static_cast<bool>(s_figures->shareWatcher);
}

void TellShare(const DrawnShare& share) {
    if (s_figures->shareWatcher) {
        s_figures->shareWatcher(share);
    }
}

const RenderCounters& Current() {
    return s_figures->current;
}

// `before` must be a copy taken earlier in the same frame: Current returns the live figures, so a
// kept reference would show no difference. With 3 uploads before and 5 now, the watcher hears of
// 2.
void TellCanvasUpload(const ICanvasSource& canvas, const RenderCounters& before) {
    const Figures& figures = *s_figures;
    const int64_t uploads = figures.current.bufferUploads - before.bufferUploads;
    if (figures.uploadWatcher && uploads > 0) {
        figures.uploadWatcher({.canvas = &canvas,
                               .uploads = uploads,
                               .bytes = figures.current.uploadedBytes - before.uploadedBytes});
    }
}

void FinishFrame(bool isReused) {
    Figures& figures = *s_figures;
    figures.lastFrame = std::exchange(figures.current, {});
    // A reused frame leaves FramesDrawn as it was, so the copies that MergedGeometry ages by it do
    // not grow older meanwhile.
    ++(isReused ? figures.framesReused : figures.framesDrawn);
}

}  // namespace Engine::Gl::State

namespace Engine::RenderStats {

const RenderCounters& LastFrame() {
    return Gl::State::s_figures->lastFrame;
}

int64_t FramesDrawn() {
    return Gl::State::s_figures->framesDrawn;
}

int64_t FramesReused() {
    return Gl::State::s_figures->framesReused;
}

void WatchShares(ShareWatcher watcher) {
    Gl::State::s_figures->shareWatcher = std::move(watcher);
}

void WatchCanvasUploads(UploadWatcher watcher) {
    Gl::State::s_figures->uploadWatcher = std::move(watcher);
}

}  // namespace Engine::RenderStats

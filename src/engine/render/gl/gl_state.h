#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/render/render_counters.h"

/// The driver calls that change what is bound or drawn, counted for the frame's figures. A bind of what is
/// bound already is not made again.
namespace Engine::Gl::State {

void UseProgram(GLuint program);
/// To the first texture unit.
void BindTexture(GLuint texture);
/// A texture's name may be given out again once it is deleted, so the record of it goes too.
void DeleteTextures(GLsizei count, const GLuint* textures);

void DrawElements(size_t firstIndex, size_t indexCount);
void DrawArrays(GLsizei vertexCount);
/// As many instances of the vertices as asked for, in one call.
void DrawInstances(GLsizei vertexCount, GLsizei instanceCount);

void BufferData(GLenum target, size_t bytes, const void* data);
/// Into a buffer that `BufferData` sized, with null data, in the same upload.
void BufferSubData(GLenum target, size_t offset, size_t bytes, const void* data);
/// Counts an upload that `BufferSubData` calls made alone, into a buffer sized before.
void CountUpload();
void TexImage2D(GLsizei width, GLsizei height, const void* pixels);

/// Whether a watcher wants to be told the shares of draws, and telling it one.
bool IsWatchingShares();
void TellShare(const DrawnShare& share);

/// The figures of the frame being drawn so far; and telling a watcher what a root canvas sent, the difference
/// of the figures since `before`, if it sent anything.
const RenderCounters& Current();
void TellCanvasUpload(const ICanvasSource& canvas, const RenderCounters& before);

/// Ends a frame's figures: they become the last frame's, and the next frame's start from nothing.
void FinishFrame(bool isReused);

}  // namespace Engine::Gl::State

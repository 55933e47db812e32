#pragma once

#include <cstdint>

namespace Engine {

/// What drawing a frame asked of the graphics driver. A steady frame uploads nothing.
struct RenderCounters {
    int64_t drawCalls = 0;
    /// Changes of the program or of the texture in use; a bind of the one already bound is not made.
    int64_t programBinds = 0;
    int64_t textureBinds = 0;
    /// Those that the draw calls read, three a triangle.
    int64_t vertices = 0;
    /// Vertex and index buffers, and textures, sent to the driver, with their size.
    int64_t bufferUploads = 0;
    int64_t textureUploads = 0;
    int64_t uploadedBytes = 0;

    bool operator==(const RenderCounters&) const = default;
};

/// The figures of the drawing, for the developer overlay and the benchmarks.
namespace RenderStats {

/// What the last frame drawn asked for, with whatever was drawn into textures since the one before.
const RenderCounters& LastFrame();

/// Frames drawn since the app started, and the frames since then that showed the last one again because
/// nothing in it had changed.
int64_t FramesDrawn();
int64_t FramesReused();

}  // namespace RenderStats

}  // namespace Engine

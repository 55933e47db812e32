#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class ICanvasSource;
class Mesh;
class Renderer;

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

/// A surface's share of the vertices of a draw call, for finding where a frame's vertices go.
struct DrawnShare {
    /// None for the slots of a merged copy whose parts are drawn nowhere, drawn along with the others where
    /// another call would cost more.
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int64_t vertices = 0;
    /// The inside-out copy that draws its outline.
    bool isOutline = false;
};

/// What drawing a root canvas sent the driver in a frame: the parts of its lists that changed.
struct CanvasUpload {
    const ICanvasSource* canvas = nullptr;
    int64_t uploads = 0;
    int64_t bytes = 0;
};

/// The figures of the drawing, for the developer overlay and the benchmarks.
namespace RenderStats {

/// While one is set, every mesh and every set of sprites that the world draws tells it its share of each
/// draw; what the world does not draw (canvases, the sky, the screen's effects) is the rest of `vertices`.
/// It costs nothing while none is set.
using ShareWatcher = std::function<void(const DrawnShare&)>;
void WatchShares(ShareWatcher watcher);

/// While one is set, each root canvas that sends anything to the driver as it is drawn tells it what it sent,
/// so that a frame's uploads can be put down to what changed on the screen. It costs nothing while none is
/// set.
using UploadWatcher = std::function<void(const CanvasUpload&)>;
void WatchCanvasUploads(UploadWatcher watcher);

/// What the last frame drawn asked for, with whatever was drawn into textures since the one before.
const RenderCounters& LastFrame();

/// Frames drawn since the app started, and the frames since then that showed the last one again because
/// nothing in it had changed.
int64_t FramesDrawn();
int64_t FramesReused();

}  // namespace RenderStats

}  // namespace Engine

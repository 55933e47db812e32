#pragma once

#include <cstddef>
#include <span>

namespace Engine {
class Mesh;
}

namespace Engine::Gl {

/// One mesh of a merged geometry. A part with an outline also has a copy of its triangles turned inside
/// out, which the batched programs widen and colour as its outline.
struct MergedPart {
    const Mesh* mesh = nullptr;
    bool hasOutline = false;
};

/// The driver's copies of sets of meshes merged into one buffer each, for drawing many surfaces that look
/// alike with one call. Every vertex carries the number of its part within its draw; the drawing code gives
/// each part its place and colours. A set is merged and uploaded when it is first drawn, and kept while
/// frames draw it, so a steady frame uploads and allocates nothing.
namespace MergedGeometry {

/// The parts that one draw call takes, and their indices.
struct Chunk {
    size_t firstIndex = 0;
    size_t indexCount = 0;
    size_t firstPart = 0;
    size_t partCount = 0;
};

/// Binds the merged copy of the parts, making it if it is new, and gives its draws in order: each takes at
/// most `partsPerDraw` of the parts. Meshes that change (their revision) make a new copy.
std::span<const Chunk> Bind(std::span<const MergedPart> parts, size_t partsPerDraw);

/// The copies kept now.
size_t CopyCount();

}  // namespace MergedGeometry

}  // namespace Engine::Gl

#pragma once

#include <cstddef>
#include <span>

namespace Engine {
class Mesh;
class Renderer;
}  // namespace Engine

namespace Engine::Gl {

/// One mesh of a merged geometry. A part with an outline also has its triangles turned inside out, which
/// the batched outline program widens and colours as its outline.
struct MergedPart {
    const Mesh* mesh = nullptr;
    bool hasOutline = false;
    /// How far its shape may stray where it is seen now, in the mesh's units, which picks the coarsest of its
    /// levels that looks the same; negative keeps the level that it has (one out of sight).
    float allowedError = -1;
    /// What draws it: it tells apart the parts of one mesh (primitives are shared) that different figures
    /// draw, each of which keeps its own level in a copy.
    const Renderer* renderer = nullptr;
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

/// The indices of one slot.
struct Range {
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

/// The slot of a copy that holds none of the parts asked for: its part is drawn nowhere.
inline constexpr size_t NO_PART = ~size_t{0};

/// A copy bound for drawing. It may hold more parts than were asked for, in slots of their own: `slots`
/// gives, for each slot of the copy in turn, the index of the part asked for that it holds, or `NO_PART`,
/// and `ranges` and `outlineRanges` where its indices and those of its outline lie (none where it has no
/// outline). The chunks count slots; a chunk's outlines follow all of its parts.
struct Bound {
    std::span<const Chunk> chunks;
    std::span<const size_t> slots;
    std::span<const Range> ranges;
    std::span<const Range> outlineRanges;
};

/// Binds a merged copy that holds the parts, making it if there is none, and gives its draws in order:
/// each takes at most `partsPerDraw` slots. A copy made for more parts serves any of them that keep their
/// order, so a set that loses some of its parts for a moment (a unit that flashes as it is hit) is drawn
/// from the copy of the whole, and makes no copy of its own. A part is drawn from the slot made for its
/// renderer where the copy has one, so that sets sharing a copy in one frame draw from slots of their own,
/// and no slot is moved back and forth between their levels. Meshes that change (their revision) make a
/// new copy. A copy holds the vertices of its parts' finest levels, and the triangles of the levels that they
/// are drawn at: where a part's changes, the indices of its draw from that part on go again, and nothing
/// else.
Bound Bind(std::span<const MergedPart> parts, size_t partsPerDraw);

/// Makes sure that as many copies stand unused, each with room for a small set, for sets that shapes made
/// ready for later will form.
void MakeRoom(size_t spareCopies);

/// The copies kept now.
size_t CopyCount();

}  // namespace MergedGeometry

}  // namespace Engine::Gl

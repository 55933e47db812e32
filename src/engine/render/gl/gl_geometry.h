#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/gl/gl_name.h"
#include "engine/render/gpu_resource.h"

namespace Engine {
class DrawList;
class Mesh;
class MovingSprites;
struct UiVertex;
}  // namespace Engine

namespace Engine::Gl {

/// The locations that the vertex shaders declare.
enum Attribute : GLuint {
    POSITION,
    COLOR,
    UV,
    NORMAL_OR_UV1,
    /// A batched surface's part, or a canvas vertex's group.
    PART,
    /// A moving sprite's, one for each: where and when it set out, its speed and life, its colour, and its
    /// size, turn and spin.
    SPRITE_START,
    SPRITE_VELOCITY,
    SPRITE_COLOR,
    SPRITE_SHAPE
};

/// Says where an attribute lies in the vertex buffer that is bound.
void Describe(Attribute attribute, GLint size, GLenum type, size_t stride, size_t offset);

/// The driver's copy of a mesh or of a draw list.
class Geometry final : public GpuResource {
public:
    /// Indices that one draw call takes, drawn as `batch` of the list says.
    struct Run {
        size_t firstIndex = 0;
        size_t indexCount = 0;
        size_t batch = 0;
    };

    /// These make it the one to draw from, uploading it if it is new or has changed. A mesh's coarser levels
    /// follow its own indices in the buffer.
    static void Bind(const Mesh& mesh);
    /// Where a level's indices begin in the buffer of the mesh that holds it.
    static size_t FirstIndexOf(const Mesh& mesh, size_t level);
    /// A list's batches that look alike are drawn together where none of those between them overlap: the
    /// runs, in drawing order, give the same picture as the batches one by one.
    static std::span<const Run> Bind(const DrawList& list);

    /// Sends the sprites that set out or ended since the last time, in one upload.
    static void Bind(MovingSprites& sprites);

    static void DrawTriangles(size_t firstIndex, size_t indexCount);

    Geometry();
    ~Geometry() override;

private:
    /// Binds the geometry in the slot, and says whether it has to be filled.
    static bool BindIsStale(std::unique_ptr<GpuResource>& slot, uint32_t revision);
    /// Uploads the indices unless the buffer begins with them already, and of those that it holds only the
    /// range that differs. With `room` for a copy, one that is refilled keeps it, to be told so the next
    /// time.
    void UploadIndices(std::span<const uint32_t> indices, size_t room);
    /// Sends a list's vertices, with room in the buffer for `room` of them. A copy is kept of what was sent,
    /// so that a list painted again sends only the runs that differ, and nothing when none does.
    void UploadListVertices(std::span<const UiVertex> vertices, size_t room);
    /// Sends the runs of vertices that differ from the copy between `first`, which does, and `end`.
    void SendChangedRuns(std::span<const UiVertex> vertices, size_t first, size_t end) const;

    VertexArrayName _layout;
    BufferName _vertices;
    BufferName _indices;
    uint32_t _revision = 0;
    std::vector<Run> _runs;
    /// What the index buffer holds: a mesh refilled as it moves (particles) mostly keeps its corners, and a
    /// canvas whose widgets moved keeps its batches, so their indices need not go again.
    std::vector<uint32_t> _heldIndices;
    size_t _indexRoom = 0;
    /// Of a list: the vertices that its buffer has room for, and what it holds.
    size_t _vertexRoom = 0;
    std::vector<UiVertex> _heldVertices;
};

}  // namespace Engine::Gl

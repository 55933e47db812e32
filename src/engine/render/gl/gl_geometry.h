#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/gl/gl_name.h"
#include "engine/render/gpu_resource.h"

namespace Engine {
class DrawList;
class Mesh;
}  // namespace Engine

namespace Engine::Gl {

/// The driver's copy of a mesh or of a draw list.
class Geometry final : public GpuResource {
public:
    /// These make it the one to draw from, uploading it if it is new or has changed. The indices of a draw
    /// list's batches follow each other.
    static void Bind(const Mesh& mesh);
    static void Bind(const DrawList& list);

    static void DrawTriangles(size_t firstIndex, size_t indexCount);

private:
    /// Binds the geometry in the slot, and says whether it has to be filled.
    static bool BindIsStale(std::unique_ptr<GpuResource>& slot, uint32_t revision);

    VertexArrayName _layout;
    BufferName _vertices;
    BufferName _indices;
    uint32_t _revision = 0;
};

}  // namespace Engine::Gl

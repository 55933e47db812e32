#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/color32.h"
#include "engine/core/math.h"
#include "engine/render/gpu_resource.h"

namespace Engine {

struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 0, -1};
    Vector2 uv{0, 0};
    Color32 color{255, 255, 255, 255};
};

/// A coarser shape of a mesh, for where it covers too few pixels for its finer triangles to show: triangles
/// between some of the mesh's own vertices.
struct MeshLevel {
    std::vector<uint32_t> indices;
    /// How far at most its surface strays from the true shape, in the mesh's units.
    float error = 0;
};

/// Triangles, three indices each. The front of one is the side from which its corners run clockwise.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    /// Coarser and coarser shapes of the same vertices. One who changes the triangles remakes or clears them.
    std::vector<MeshLevel> levels;

    /// Level 0 is the mesh's own triangles, 1 the first of `levels`.
    size_t LevelCount() const { return levels.size() + 1; }
    std::span<const uint32_t> IndicesOf(size_t level) const;
    /// The coarsest level that strays by at most `error`; 0 where none does.
    size_t CoarsestWithin(float error) const;

    /// The corners go round clockwise: bottom left, top left, top right, bottom right.
    void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);
    void Clear();
};

/// A rigid shape. Generated shapes are built on first use; particles and lines refill theirs with Edit.
class Mesh final : public Asset {
public:
    using Builder = std::function<MeshData()>;

    Mesh() = default;
    explicit Mesh(Builder builder);

    const MeshData& Data() const;
    MeshData& Edit();

    /// Builds a generated shape now, and has the driver's copy made with the next frame drawn, so that a
    /// shape first shown in the middle of a fight neither builds nor allocates then.
    void MakeReady() const;

    int VertexCount() const;
    Bounds GetBounds() const;

    /// For the drawing code: counts the changes, and holds the uploaded copy.
    uint32_t Revision() const { return _revision; }
    std::unique_ptr<GpuResource>& Gpu() const { return _gpu; }
    /// For the drawing code: hands over the meshes made ready since it last asked.
    static void TakeReadied(std::vector<Weak<Mesh>>& into);

private:
    uint32_t _revision = 1;
    mutable Builder _builder;
    mutable MeshData _data;
    mutable uint32_t _boundsRevision = 0;
    mutable Bounds _bounds;
    mutable std::unique_ptr<GpuResource> _gpu;
};

}  // namespace Engine

/*
 * Holds triangles that a builder makes on first access, and caches the bounds measured from them.
 * Edit raises the revision, by which GetBounds knows that its box is out of date. Meshes made
 * ready wait in a shared list of weak references until TakeReadied empties it.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/app_static.h"

namespace Engine {
namespace {

AppStatic<std::vector<Weak<Mesh>>> s_readied;

}  // namespace

void MeshData::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Both triangles share the diagonal from a to c: with 4 vertices there before, the indices are
    // 4, 5, 6 and 6, 7, 4.
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshData::Clear() {
    vertices.clear();
    indices.clear();
    levels.clear();
}

std::span<const uint32_t> MeshData::IndicesOf(size_t level) const {
    // A level past the end gives the coarsest shape.
    level = std::min(level, levels.size());
    return level == 0 ? std::span<const uint32_t>(indices) : levels[level - 1].indices;
}

size_t MeshData::CoarsestWithin(float error) const {
    size_t level = 0;
    // Stops at the first error that is too large, so the levels have to be in order of growing
    // error. With errors 0.1 and 0.3, an allowance of 0.2 gives level 1.
    while (level < levels.size() && levels[level].error <= error) {
        ++level;
    }
    return level;
}

Mesh::Mesh(Builder builder) : _builder(std::move(builder)) {}

const MeshData& Mesh::Data() const {
    if (_builder) {
        // The builder is taken out before it is called, so it runs once.
        _data = std::exchange(_builder, nullptr)();
    }
    return _data;
}

MeshData& Mesh::Edit() {
    // Builds first, or a later Data call would overwrite the edits.
    Data();
    // Counted when the reference is handed out, so it takes a new Edit, not a kept reference, to
    // have later changes noticed.
    ++_revision;
    return _data;
}

void Mesh::MakeReady() const {
    Data();
    if (!_gpu) {
        s_readied->emplace_back(const_cast<Mesh*>(this));
    }
}

void Mesh::TakeReadied(std::vector<Weak<Mesh>>& into) {
    // Cleared before the swap, so that the shared list is left empty.
    into.clear();
    std::swap(into, *s_readied);
}

int Mesh::VertexCount() const {
    return static_cast<int>(Data().vertices.size());
}

Bounds Mesh::GetBounds() const {
    // The bounds' revision starts at 0 and the mesh's at 1, so the first call always measures.
    if (std::exchange(_boundsRevision, _revision) == _revision) {
        return _bounds;
    }
    const std::vector<MeshVertex>& vertices = Data().vertices;
    // Starts from a vertex, as starting from zero would stretch the box to the origin. An empty
    // mesh gives a point there.
    Vector3 min = vertices.empty() ? Vector3::Zero() : vertices.front().position;
    Vector3 max = min;
    for (const MeshVertex& vertex : vertices) {
        min = Min(min, vertex.position);
        max = Max(max, vertex.position);
    }
    _bounds = Bounds::FromMinMax(min, max);
    return _bounds;
}

}  // namespace Engine

#include "engine/render/gl/gl_geometry.h"

#include "engine/core/app_static.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace Engine::Gl {
namespace {

// Kept from one upload to the next, so that a canvas that changes does not allocate for its indices.
AppStatic<std::vector<uint32_t>> s_indices;

// The locations that the vertex shaders declare.
enum Attribute : GLuint { POSITION, COLOR, UV, NORMAL_OR_UV1 };

void Describe(Attribute attribute, GLint size, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

template <class Vertex>
void UploadVertices(std::span<const Vertex> vertices) {
    State::BufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data());
    Describe(POSITION, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Describe(COLOR, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    Describe(UV, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
}

void UploadIndices(std::span<const uint32_t> indices) {
    State::BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data());
}

}  // namespace

void Geometry::Bind(const Mesh& mesh) {
    if (BindIsStale(mesh.Gpu(), mesh.Revision())) {
        UploadVertices<MeshVertex>(mesh.Data().vertices);
        Describe(NORMAL_OR_UV1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        UploadIndices(mesh.Data().indices);
    }
}

void Geometry::Bind(const DrawList& list) {
    if (!BindIsStale(list.Gpu(), list.Revision())) {
        return;
    }
    UploadVertices(list.Vertices());
    Describe(NORMAL_OR_UV1, 2, GL_FLOAT, sizeof(UiVertex), offsetof(UiVertex, uv1));
    std::vector<uint32_t>& indices = *s_indices;
    indices.clear();
    for (const DrawList::Batch& batch : list.Batches()) {
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    }
    UploadIndices(indices);
}

void Geometry::DrawTriangles(size_t firstIndex, size_t indexCount) {
    State::DrawElements(firstIndex, indexCount);
}

bool Geometry::BindIsStale(std::unique_ptr<GpuResource>& slot, uint32_t revision) {
    if (!slot) {
        slot = std::make_unique<Geometry>();
    }
    auto& geometry = static_cast<Geometry&>(*slot);
    glBindVertexArray(geometry._layout);
    if (std::exchange(geometry._revision, revision) == revision) {
        return false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, geometry._vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry._indices);
    return true;
}

}  // namespace Engine::Gl

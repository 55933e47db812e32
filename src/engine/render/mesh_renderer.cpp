#include "engine/render/mesh_renderer.h"

#include "engine/scene/transform.h"

namespace Engine {

REGISTER_TYPE(MeshRenderer);
REGISTER_TYPE(SkinnedMeshRenderer);

Bounds MeshRenderer::WorldBounds() const {
    return (_mesh ? _mesh->GetBounds() : Bounds{}).Transformed(GetTransform()->LocalToWorld());
}

Renderer::Geometry MeshRenderer::GeometryFor(const Camera&) {
    return {_mesh.Get(), GetTransform()->LocalToWorld()};
}

}  // namespace Engine

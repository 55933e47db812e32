/*
 * Hands a mesh and its object's matrix to the drawing code, and can prepare meshes and textures
 * before they are shown.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

REGISTER_TYPE(MeshRenderer);
REGISTER_TYPE(SkinnedMeshRenderer);

Bounds MeshRenderer::WorldBounds() const {
    return (_mesh ? _mesh->GetBounds() : Bounds{}).Transformed(GetTransform()->LocalToWorld());
}

void MeshRenderer::MakeReadyWithin(const SceneObject& root) {
    for (const Ref<MeshRenderer>& renderer :
         root.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        if (renderer->_mesh) {
            renderer->_mesh->MakeReady();
        }
        // Outside the test, so a renderer that has no mesh yet still gets its textures ready.
        renderer->MakeTexturesReady();
    }
}

// The camera plays no part, so every view gets the same mesh and matrix; the mesh is null where
// none is set.
Renderer::Geometry MeshRenderer::GeometryFor(const Camera&) {
    return {_mesh.Get(), GetTransform()->LocalToWorld()};
}

}  // namespace Engine

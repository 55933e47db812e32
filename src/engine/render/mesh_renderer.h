#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// Shows a mesh at its object's place.
class MeshRenderer : public Renderer {
public:
    const Ref<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(Ref<Mesh> mesh) { _mesh = std::move(mesh); }

    Bounds WorldBounds() const;

    Geometry GeometryFor(const Camera& camera) override;

    /// Makes ready the meshes and pictures of the mesh renderers at and below the object, hidden ones too:
    /// what a battle's effects will show.
    static void MakeReadyWithin(const SceneObject& root);

private:
    SERIALIZED_OPTIONAL(Ref<Mesh>, _mesh);
};

/// A part of a figure's body, told apart from its props and effects. Figures are animated through the
/// transforms of their parts, so it is drawn like any other mesh.
class SkinnedMeshRenderer final : public MeshRenderer {};

}  // namespace Engine

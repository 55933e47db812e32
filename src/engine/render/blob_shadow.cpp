#include "engine/render/blob_shadow.h"

#include "engine/render/art/art.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// Keeps the spot clear of the ground that it lies on.
constexpr Vector3 LIFT{0, 0.02f, 0};

}  // namespace

REGISTER_TYPE(BlobShadow);

Renderer::Geometry BlobShadow::GeometryFor(const Camera&) {
    if (!_plane) {
        _plane = Art::MeshOf("plane size=2");
        SetSharedMaterial(Art::MaterialOf("unlit blend=transparent queue=2900 texture=(glow core=0.45)"));
    }
    PropertyBlock().SetColor(Material::COLOR, Color::Black().WithAlpha(Opacity));
    const Ref<Transform> transform = GetTransform();
    return {_plane.Get(), Matrix4::Trs(transform->Position() + LIFT, {}, transform->WorldScale() * Radius)};
}

}  // namespace Engine

#include "units/widgets/card_position_updater.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(CardPositionUpdater);

namespace {
constexpr std::string_view PLANE_NORMAL = "_planeNorm";
constexpr std::string_view PLANE_POSITION = "_planePos";
/// The model's material that is cut; the first is its own.
constexpr size_t CUT_MATERIAL_INDEX = 1;
}  // namespace

/// The model is the first child of the first child of this object.
void CardPositionUpdater::OnStart() {
    const Ref<Transform> own = GetTransform();
    if (own->ChildCount() == 0 || own->GetChild(0)->ChildCount() == 0) {
        return;
    }
    const Ref<Transform> model = own->GetChild(0)->GetChild(0);
    const auto renderer = model->GetSceneObject()->GetComponentInChildren<MeshRenderer>();
    if (renderer && renderer->SharedMaterials().size() > CUT_MATERIAL_INDEX) {
        _material = renderer->SharedMaterials()[CUT_MATERIAL_INDEX];
    }
}

void CardPositionUpdater::OnUpdate() {
    if (!_material || !card) {
        return;
    }
    const Vector3 normal = card->Rotation() * Vector3::Forward();
    const Vector3 position = card->Position();
    _material->SetVector(PLANE_NORMAL, {normal.x, normal.y, normal.z, 0});
    _material->SetVector(PLANE_POSITION, {position.x, position.y, position.z, 0});
}

}  // namespace Taviolo

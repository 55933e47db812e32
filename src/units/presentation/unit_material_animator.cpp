#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// In an unlock effect: fades the figures below it out above a height that a clip drives. Only templates name
/// it.
class UnitMaterialAnimator final : public Component {
    static constexpr float FALL_OFF_MAX_HEIGHT = -1.0f;
    static constexpr float FALL_OFF_MIN_HEIGHT = 0.3f;

    void OnStart() override { _unlockUnit = GetComponentsInChildren<SkinnedMeshRenderer>(); }

    void OnLateUpdate() override {
        for (const Ref<SkinnedMeshRenderer>& part : _unlockUnit) {
            for (const Ref<Material>& material : part->OwnMaterials()) {
                material->SetBlend(Material::BlendMode::Transparent);
                material->SetInt("_UseFallOffFade", 1);
                material->SetFloat("_fallOffMaxHeight", FALL_OFF_MAX_HEIGHT);
                material->SetFloat("_fallOffPosition", _fadeHeight);
                material->SetFloat("_fallOffMinHeight", FALL_OFF_MIN_HEIGHT);
            }
        }
    }

    SERIALIZED(float, _fadeHeight);
    std::vector<Ref<SkinnedMeshRenderer>> _unlockUnit;
};

REGISTER_TYPE(UnitMaterialAnimator);

}  // namespace Taviolo

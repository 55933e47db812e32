#include "units/presentation/unit_material_animator.h"

namespace Taviolo {

REGISTER_TYPE(UnitMaterialAnimator);

void UnitMaterialAnimator::OnStart() {
    unlockUnit = GetComponentsInChildren<SkinnedMeshRenderer>();
}

// After the clip has moved the height for this frame.
void UnitMaterialAnimator::OnLateUpdate() {
    for (const Ref<SkinnedMeshRenderer>& part : unlockUnit) {
        if (!part) {
            continue;
        }
        // Its own copies: the figure's shared materials, which the showroom's model may also draw with, stay
        // opaque.
        for (const Ref<Material>& material : part->OwnMaterials()) {
            FadeByHeight(*material);
        }
    }
}

void UnitMaterialAnimator::FadeByHeight(Material& material) const {
    material.SetInt("_RenderingMode", RENDERING_MODE_FADE);
    material.SetInt("_SrcBlend", BLEND_SOURCE_ALPHA);
    material.SetInt("_DstBlend", BLEND_ONE_MINUS_SOURCE_ALPHA);
    material.SetInt("_ZWrite", 1);
    material.EnableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetBlend(Material::BlendMode::Transparent);
    material.SetRenderQueue(Material::TRANSPARENT_QUEUE);
    material.SetInt("_UseFallOffFade", 1);
    material.EnableKeyword("CUSTOM_FALLOFF");
    material.SetFloat("_fallOffMaxHeight", FALL_OFF_MAX_HEIGHT);
    material.SetFloat("_fallOffPosition", fadeHeight);
    material.SetFloat("_fallOffMinHeight", FALL_OFF_MIN_HEIGHT);
}

}  // namespace Taviolo

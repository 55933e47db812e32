#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// In an unlock effect: fades the figures below it in from the bottom to a height that the effect's clip
/// drives. Only templates name it.
class UnitMaterialAnimator final : public Component {
public:
    /// Driven by the effect's clip.
    SERIALIZED(float, fadeHeight);
    /// Keyed by the effect's clip beside the height; the fade does not read it.
    SERIALIZED(float, swapTransparency);

private:
    // Blended over what lies behind by its alpha, and still writing depth so that a figure hides its own
    // back.
    static constexpr int RENDERING_MODE_FADE = 2;
    static constexpr int BLEND_SOURCE_ALPHA = 5;
    static constexpr int BLEND_ONE_MINUS_SOURCE_ALPHA = 10;
    static constexpr float FALL_OFF_MAX_HEIGHT = -1.0f;
    static constexpr float FALL_OFF_MIN_HEIGHT = 0.3f;

    void OnStart() override;
    void OnLateUpdate() override;
    void FadeByHeight(Material& material) const;

    std::vector<Ref<SkinnedMeshRenderer>> unlockUnit;
};

}  // namespace Taviolo

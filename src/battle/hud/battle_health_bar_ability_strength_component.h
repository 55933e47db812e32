#pragma once

#include <optional>

#include "battle/model/battle_bar_actions.h"
#include "engine/ui/image.h"

namespace Taviolo {

/// A bar's affinity icon, which swells when an ability is strong against the unit and shrinks when it is
/// weak.
class BattleHealthBarAbilityStrengthComponent final : public Component {
public:
    void ResetState();
    void TickUpdate();
    /// Null hides the icon.
    void SetAffinityIcon(const Ref<Sprite>& sprite);
    void SetAbilityStrength(BattleAbilityStrength strength);

private:
    void SetTargetScale(std::optional<float> scale);

    SERIALIZED(Ref<Image>, _affinityIcon);
    SERIALIZED(float, _scaleUp, 1.4f);
    SERIALIZED(float, _scaleDown, 0.7f);
    SERIALIZED(float, _scaleDurationS, 0.6f);
    SERIALIZED(float, _alphaFade, 0.6f);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _strongAgainstContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _weakAgainstContainer);

    std::optional<float> _targetScale;
    float _tweenTime = 0.0f;
};

}  // namespace Taviolo

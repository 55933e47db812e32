/*
 * Scales, fades and marks an affinity icon by how an ability fares against the unit.
 * SetAbilityStrength picks a target scale and sets tint and markers at once, while TickUpdate
 * moves the icon towards that target in unscaled time. An empty _targetScale means there is
 * nothing to animate.
 */
#include "battle/hud/battle_health_bar_ability_strength_component.h"

#include "framework/time/chronos.h"
#include "framework/util/ease_util.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBarAbilityStrengthComponent);

void BattleHealthBarAbilityStrengthComponent::ResetState() {
    SetAbilityStrength(BattleAbilityStrength::None);
    SetAffinityIcon(nullptr);
}

void BattleHealthBarAbilityStrengthComponent::TickUpdate() {
    if (!_targetScale) {
        return;
    }
    _tweenTime += Chronos::UnscaledDeltaTimeS();
    // The easing is given a start and a change, not an end: 1.0 plus 0.4 for the default strong
    // scale of 1.4.
    const float scale = EaseUtil::EaseOutElastic(_tweenTime, 1.0f, *_targetScale - 1.0f, _scaleDurationS);
    _affinityIcon->GetTransform()->SetLocalScale(Vector3::One() * scale);
}

void BattleHealthBarAbilityStrengthComponent::SetAffinityIcon(const Ref<Sprite>& sprite) {
    _affinityIcon->SetSprite(sprite);
    EngineUtil::SetActive(_affinityIcon, static_cast<bool>(sprite));
}

void BattleHealthBarAbilityStrengthComponent::SetAbilityStrength(BattleAbilityStrength strength) {
    const bool isStrong = strength == BattleAbilityStrength::Strong;
    const bool isWeak = strength == BattleAbilityStrength::Weak;
    if (isStrong || isWeak) {
        SetTargetScale(isStrong ? _scaleUp : _scaleDown);
    } else {
        SetTargetScale(std::nullopt);
        // Without a target TickUpdate returns early, so the normal size has to be put back here.
        _affinityIcon->GetTransform()->SetLocalScale(Vector3::One());
    }
    _affinityIcon->SetTintAlpha(isWeak ? _alphaFade : 1.0f);
    EngineUtil::SetActive(_strongAgainstContainer, isStrong);
    EngineUtil::SetActive(_weakAgainstContainer, isWeak);
}

void BattleHealthBarAbilityStrengthComponent::SetTargetScale(std::optional<float> scale) {
    // Setting the same target again leaves the clock running; only a different one restarts the
    // motion.
    if (std::exchange(_targetScale, scale) != scale) {
        _tweenTime = 0.0f;
    }
}

}  // namespace Taviolo

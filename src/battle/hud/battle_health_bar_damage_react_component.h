#pragma once

#include <vector>

#include "framework/widgets/double_filled_image.h"

namespace Taviolo {

/// Makes a change of health visible: a flash and a trail that drains after a hit, and a bright band for a
/// heal. Changes that come close together play one after another, in unscaled time.
class BattleHealthBarDamageReactComponent final : public Component {
public:
    static constexpr float DMG_DRAIN_HOLD_DURATION = 0.35f;
    static constexpr float DMG_DRAIN_TWEEN_DURATION = 0.2f;
    static constexpr float DMG_COLOR_FLASH_DURATION = 0.15f;
    static constexpr float HEAL_FILL_DURATION = 0.25f;

    void ResetState();
    void TickUpdate();
    /// A `silent` change is only noted.
    void SetHealthPercent(float health, bool silent, bool setImmediate);

private:
    enum class DamageDrainState { Inactive, Hold, TweenFill };
    enum class HealFillState { Inactive, TweenFill };

    void ShowDamage(float health, bool setImmediate);
    void StartDamageDrain(float from);
    void TickDamageDrain(float deltaTime);
    void ResetDamageDrain();

    void ShowHeal(float health, bool setImmediate);
    void StartHealFill(float from);
    void TickHealFill(float deltaTime);
    void ResetHealFill();

    SERIALIZED(Ref<Image>, _healthSprite);
    /// Behind the health.
    SERIALIZED(Ref<Image>, _damageDrainSprite);
    SERIALIZED(Ref<DoubleFilledImage>, _healFillSprite);
    SERIALIZED(Color, _damageFlashColor, Color::White());

    float _lastHealthPercent = 1.0f;
    float _damageColorFlashTimer = 0.0f;

    DamageDrainState _damageDrainState = DamageDrainState::Inactive;
    std::vector<float> _queuedDamageDrainHp;
    float _damageDrainStartValue = 0.0f;
    float _damageDrainTimer = 0.0f;

    HealFillState _healFillState = HealFillState::Inactive;
    std::vector<float> _queuedHealFillHp;
    float _healFillTimer = 0.0f;
    float _startingHealPercent = 0.0f;
};

}  // namespace Taviolo

#pragma once

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/tessark.h"

namespace Taviolo {

class BattleHealthBarDamageReactComponent;
class BattleUnit;
class GamedataDomainController;
class GenericBarPipComponent;

/// The health and the shield of a bar, both as shares of the unit's full health, and the background that
/// throbs while the health is low.
class BattleHealthBarHealthAndShieldComponent final : public Component {
public:
    static constexpr float LOW_HEALTH_PERCENT = 0.4f;

    void Initialize();
    void Shutdown() { KillTween(_lowHealthAlertTween); }
    void ResetState();
    void SetBattleUnit(Ref<BattleUnit> unit) { _battleUnit = std::move(unit); }

    float HealthPercent() const { return _healthPercent; }
    float ShieldPercent() const { return _shieldPercent; }
    float EffectMaxHealthPercent() const { return _maxShieldPercent + 1.0f; }

    void SetHealthAndShieldPercent(float health, float shield, bool silent, bool setImmediate);
    /// Wears the shield down first, and shows no hit.
    void DecayHealth(float hpDecayPercent);
    void UpdateColor();
    void SetHealthBaseColor(Color color) { _healthSprite->SetColor(color); }
    void SetCcImmune(bool isImmune);
    void SetAllowLowHealthAlert(bool allow);
    void StopLowHealthAlert();

private:
    void SetMaxShield(float shield);
    void StartLowHealthAlert();

    Inject<GamedataDomainController> _gamedataDC{this};

    SERIALIZED_OPTIONAL(Ref<BattleHealthBarDamageReactComponent>, _damageReactComponent);
    SERIALIZED(Ref<Image>, _healthSprite);
    SERIALIZED(Ref<Image>, _shieldSprite);
    SERIALIZED_OPTIONAL(Ref<Image>, _ccImmuneBackground);
    SERIALIZED(Ref<Image>, _background);
    SERIALIZED(Color, _safeBGColor, Color::FromBytes(51, 43, 58));
    SERIALIZED(Color, _alertBGColor, Color::White());
    SERIALIZED(float, _tweenDuration, 0.4f);
    SERIALIZED(Ease, _tweenEase, Ease::Linear);
    SERIALIZED(Ref<SceneObject>, _shieldBar);
    SERIALIZED(Ref<GenericBarPipComponent>, _shieldPipComponent);

    Ref<Tween> _lowHealthAlertTween;
    float _healthPercent = 1.0f;
    float _shieldPercent = 0.0f;
    /// The shield when it last grew, which is what a full shield bar stands for.
    float _maxShieldPercent = 0.0f;
    bool _allowLowHealthAlert = true;
    Ref<BattleUnit> _battleUnit;
};

}  // namespace Taviolo

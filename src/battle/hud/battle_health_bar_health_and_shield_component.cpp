/*
 * Keeps a bar's health and shield shares and passes them on to the sprites, the pips, the
 * low-health alert and the damage reaction. Changes go through SetHealthAndShieldPercent, which
 * compares the new values with the stored ones before it replaces them. Initialize builds the
 * alert tween once, and after that it is only restarted or paused until it is killed.
 */
#include "battle/hud/battle_health_bar_health_and_shield_component.h"

#include "app/kit/widgets/generic_bar_pip_component.h"
#include "battle/hud/battle_health_bar_damage_react_component.h"
#include "battle/stage/battle_unit.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBarHealthAndShieldComponent);

void BattleHealthBarHealthAndShieldComponent::Initialize() {
    // Calling Initialize again replaces the tween instead of leaving a second one on the same
    // background.
    KillTween(_lowHealthAlertTween);
    _lowHealthAlertTween = Tweens::Tint(_background, _alertBGColor, _tweenDuration)
                               ->From(_safeBGColor)
                               ->SetLoops(Tween::FOREVER, LoopType::Yoyo)
                               ->SetEase(_tweenEase)
                               ->Reusable();
    if (_shieldPipComponent) {
        _shieldPipComponent->ReservePips(_gamedataDC->GetMostPipsHealthBar());
    }
}

void BattleHealthBarHealthAndShieldComponent::ResetState() {
    _healthPercent = 1.0f;
    _shieldPercent = 0.0f;
    _maxShieldPercent = 0.0f;
    _healthSprite->SetFillAmount(1.0f);
    _shieldSprite->SetFillAmount(0.0f);
    _shieldBar->SetActive(false);
    SetCcImmune(false);
    StopLowHealthAlert();
}

void BattleHealthBarHealthAndShieldComponent::SetHealthAndShieldPercent(float health, float shield,
                                                                        bool silent, bool setImmediate) {
    // The reference moves only when the shield grows or runs out. A shield of 0.3 that falls to
    // 0.15 shows half a bar; growing to 0.2 then makes 0.2 the new full bar.
    if (shield > _shieldPercent || (shield <= 0.0f && _shieldPercent > 0.0f)) {
        SetMaxShield(shield);
    }
    const bool isLow = health < LOW_HEALTH_PERCENT;
    // Acts only when the health crosses the limit, so further hits below it do not restart the
    // throb. Exactly 0.4 is not low.
    if (_allowLowHealthAlert && isLow != (_healthPercent < LOW_HEALTH_PERCENT)) {
        isLow ? StartLowHealthAlert() : StopLowHealthAlert();
    }

    // Stored only now: the crossing test above and SetMaxShield both need the old health.
    _healthPercent = health;
    _shieldPercent = shield;
    _healthSprite->SetFillAmount(health);
    _shieldSprite->SetFillAmount(_maxShieldPercent > 0.0f ? shield / _maxShieldPercent : 0.0f);
    _shieldBar->SetActive(shield > 0.0f);
    if (_damageReactComponent) {
        _damageReactComponent->SetHealthPercent(health, silent, setImmediate);
    }
    UpdateColor();
}

void BattleHealthBarHealthAndShieldComponent::DecayHealth(float hpDecayPercent) {
    // The decay is a share of full health plus the largest shield. With a largest shield of 0.25,
    // a shield of 0.1 and health of 0.8, a decay of 0.25 becomes 0.25 / 1.25 = 0.2. The shield
    // goes to zero and the remaining 0.1 lowers health to 0.7.
    const float shield = _shieldPercent - hpDecayPercent / EffectMaxHealthPercent();
    const float health = shield < 0.0f ? std::max(0.0f, _healthPercent + shield) : _healthPercent;
    SetHealthAndShieldPercent(health, std::max(0.0f, shield), true, false);
}

void BattleHealthBarHealthAndShieldComponent::UpdateColor() {
    SetHealthBaseColor(_gamedataDC->GetHealthBarColor(_healthPercent));
}

void BattleHealthBarHealthAndShieldComponent::SetCcImmune(bool isImmune) {
    if (_ccImmuneBackground) {
        _ccImmuneBackground->SetEnabled(isImmune);
    }
}

void BattleHealthBarHealthAndShieldComponent::SetAllowLowHealthAlert(bool allow) {
    _allowLowHealthAlert = allow;
    if (!allow) {
        StopLowHealthAlert();
    } else if (_healthPercent < LOW_HEALTH_PERCENT) {
        // Health that is already low crosses no limit, so the alert has to be started here.
        StartLowHealthAlert();
    }
}

void BattleHealthBarHealthAndShieldComponent::StopLowHealthAlert() {
    if (_lowHealthAlertTween) {
        _lowHealthAlertTween->Pause();
    }
    // A paused tween leaves the background at some colour in mid-swing.
    _background->SetTint(_safeBGColor);
}

void BattleHealthBarHealthAndShieldComponent::SetMaxShield(float shield) {
    _maxShieldPercent = shield;
    if (_damageReactComponent) {
        _damageReactComponent->ResetState();
        // The reset assumes full health. Noting the old health silently lets the new value that
        // follows still count as a hit or a heal.
        _damageReactComponent->SetHealthPercent(_healthPercent, true, false);
    }
    if (shield > 0.0f && _battleUnit) {
        // The pips need hit points: a shield of 0.25 on a unit with 2000 health gives 500.
        const int shieldHp = Math::FloorToInt(shield * static_cast<float>(_battleUnit->UnitData()->health()));
        _shieldPipComponent->SetPipSize(_gamedataDC->GetNumOfPipsHealthBar(shieldHp, _battleUnit->Owner()));
    }
}

void BattleHealthBarHealthAndShieldComponent::StartLowHealthAlert() {
    if (_lowHealthAlertTween) {
        _lowHealthAlertTween->Restart();
    }
}

}  // namespace Taviolo

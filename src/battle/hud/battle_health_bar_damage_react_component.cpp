/*
 * Turns changes of health into a colour flash, a draining trail and a heal band. SetHealthPercent
 * compares the new value with the last one and hands a hit or a heal to its own queue and state
 * machine, and TickUpdate advances both. The front of a queue is the target of the running
 * animation and is removed only when that ends, so a state other than Inactive implies a queue
 * that is not empty.
 */
#include "battle/hud/battle_health_bar_damage_react_component.h"

#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBarDamageReactComponent);

namespace {

// The queue must not be empty. The value taken is where the finished animation ended, and so where
// the next one starts.
float TakeFirst(std::vector<float>& queue) {
    const float first = queue.front();
    queue.erase(queue.begin());
    return first;
}

}  // namespace

// Assumes full health. A caller whose unit has less follows up with a silent SetHealthPercent, or
// the next change would be measured from 1.0.
void BattleHealthBarDamageReactComponent::ResetState() {
    _lastHealthPercent = 1.0f;
    _damageColorFlashTimer = 0.0f;
    // Room for the hits and heals that come faster than the bar drains, made when the bar is given to a unit.
    constexpr size_t QUEUED = 10;
    _queuedDamageDrainHp.reserve(QUEUED);
    _queuedHealFillHp.reserve(QUEUED);
    ResetDamageDrain();
    ResetHealFill();
}

void BattleHealthBarDamageReactComponent::TickUpdate() {
    const float deltaTime = Chronos::UnscaledDeltaTimeS();
    if (_damageColorFlashTimer > 0.0f) {
        _damageColorFlashTimer -= deltaTime;
        _healthSprite->SetColor(_damageFlashColor);
    }
    TickDamageDrain(deltaTime);
    TickHealFill(deltaTime);
}

void BattleHealthBarDamageReactComponent::SetHealthPercent(float health, bool silent, bool setImmediate) {
    if (!silent && health < _lastHealthPercent) {
        ShowDamage(health, setImmediate);
    } else if (!silent && health > _lastHealthPercent) {
        ShowHeal(health, setImmediate);
    }
    // Stored last, because ShowDamage and ShowHeal start their animations from the previous value.
    _lastHealthPercent = health;
}

void BattleHealthBarDamageReactComponent::ShowDamage(float health, bool setImmediate) {
    if (setImmediate) {
        // Drops hits still waiting, then puts the trail level with the health, with no flash and
        // no drain.
        ResetDamageDrain();
        _damageDrainSprite->SetFillAmount(health);
        return;
    }
    _damageColorFlashTimer = DMG_COLOR_FLASH_DURATION;
    _queuedDamageDrainHp.push_back(health);
    // A drain under way picks up the new value from the queue when its turn comes.
    if (_damageDrainState == DamageDrainState::Inactive) {
        StartDamageDrain(_lastHealthPercent);
    }
}

void BattleHealthBarDamageReactComponent::StartDamageDrain(float from) {
    if (_queuedDamageDrainHp.empty()) {
        ResetDamageDrain();
        return;
    }
    _damageDrainStartValue = from;
    _damageDrainSprite->SetFillAmount(from);
    // With hits piling up there is no time to dwell.
    _damageDrainTimer = _queuedDamageDrainHp.size() < 2 ? DMG_DRAIN_HOLD_DURATION : 0.0f;
    _damageDrainState = DamageDrainState::Hold;
}

void BattleHealthBarDamageReactComponent::TickDamageDrain(float deltaTime) {
    if (_damageDrainState == DamageDrainState::Inactive) {
        return;
    }
    _damageDrainTimer -= deltaTime;
    if (_damageDrainState == DamageDrainState::Hold) {
        if (_damageDrainTimer <= 0.0f) {
            // The fill starts moving on the next tick, with the full tween time ahead of it.
            _damageDrainTimer = DMG_DRAIN_TWEEN_DURATION;
            _damageDrainState = DamageDrainState::TweenFill;
        }
        return;
    }
    const float progress = 1.0f - _damageDrainTimer / DMG_DRAIN_TWEEN_DURATION;
    _damageDrainSprite->SetFillAmount(
        Math::Lerp(_damageDrainStartValue, _queuedDamageDrainHp.front(), progress));
    if (_damageDrainTimer <= 0.0f) {
        // Goes on to the next hit from the value just reached, or clears the trail if none is
        // waiting.
        StartDamageDrain(TakeFirst(_queuedDamageDrainHp));
    }
}

void BattleHealthBarDamageReactComponent::ResetDamageDrain() {
    _queuedDamageDrainHp.clear();
    _damageDrainSprite->SetFillAmount(0.0f);
    _damageDrainTimer = 0.0f;
    _damageDrainState = DamageDrainState::Inactive;
}

void BattleHealthBarDamageReactComponent::ShowHeal(float health, bool setImmediate) {
    if (setImmediate) {
        ResetHealFill();
        _healFillSprite->SetFillAmount(health);
        // Both fill amounts meet at the new health, and the reset above has already made the
        // sprite transparent.
        _healFillSprite->SetReverseFillAmount(health);
        return;
    }
    _queuedHealFillHp.push_back(health);
    if (_healFillState == HealFillState::Inactive) {
        StartHealFill(_lastHealthPercent);
    }
}

void BattleHealthBarDamageReactComponent::StartHealFill(float from) {
    if (_queuedHealFillHp.empty()) {
        ResetHealFill();
        return;
    }
    _startingHealPercent = from;
    _healFillSprite->SetReverseFillAmount(from);
    // The far end is set to the healed value at once; only the reverse fill moves. For a heal from
    // 0.5 to 0.8 it has reached 0.65 after half of the 0.25 s.
    _healFillSprite->SetFillAmount(_queuedHealFillHp.front());
    _healFillSprite->SetTintAlpha(1.0f);
    _healFillTimer = HEAL_FILL_DURATION;
    _healFillState = HealFillState::TweenFill;
}

void BattleHealthBarDamageReactComponent::TickHealFill(float deltaTime) {
    if (_healFillState == HealFillState::Inactive) {
        return;
    }
    _healFillTimer -= deltaTime;
    if (_healFillTimer <= 0.0f) {
        // Leaves before the progress is worked out, because the queue and the sprite now belong to
        // the next heal or to none.
        StartHealFill(TakeFirst(_queuedHealFillHp));
        return;
    }
    const float progress = 1.0f - _healFillTimer / HEAL_FILL_DURATION;
    _healFillSprite->SetReverseFillAmount(
        Math::Lerp(_startingHealPercent, _healFillSprite->FillAmount(), progress));
}

void BattleHealthBarDamageReactComponent::ResetHealFill() {
    _queuedHealFillHp.clear();
    // Transparency alone hides the band. Its fill amounts and timer stay as they are, since
    // StartHealFill sets them anew.
    _healFillSprite->SetTintAlpha(0.0f);
    _healFillState = HealFillState::Inactive;
}

}  // namespace Taviolo

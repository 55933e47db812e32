/*
 * Drives a pooled unit from its spawn to its removal and keeps its model in step. Reinitialize
 * gives it new properties; after that TickUpdate turns a living unit or counts down a leaving one,
 * while UnitVisualTickUpdate runs the visuals in four slots: spawn, death, flight and victory. Die
 * and Flee share Leave, which takes the countdown from the visual's length, and FinishLeaving ends
 * both, whether time runs out or a caller cuts them short.
 */
#include "battle/stage/battle_unit.h"

#include <limits>

#include "battle/services/battle.h"
#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "units/presentation/unit_animator_hash.h"
#include "units/presentation/unit_visual_sequencer.h"

namespace Taviolo {

namespace {

constexpr float DAMAGED_HEALTH_THRESHOLD = 0.4f;
/// The share of the remaining turn that is made in a second.
constexpr float ROTATE_SPEED = 8.0f;
constexpr float STEALTH_OPACITY = 0.6f;

void StopVisual(const Ref<UnitVisualSequencer>& visual) {
    if (visual) {
        visual->Stop();
    }
}

}  // namespace

void BattleUnit::Reinitialize(DProperties properties) {
    // Visuals and any disguise belong to the previous use, so they go before the new properties
    // replace the old ones.
    RemoveUnitVisuals();
    PolymorphEnd();
    HideSmallHealthBar = false;
    _properties = std::move(properties);
    ShowModel(_properties.SceneObject);
    // Full health clears a damaged flag left on the animator by the previous use.
    SetHealthPercent(1.0f);
    _positionInitialized = false;
    _position = {};
    // This reads the state from the previous use, so it has to come before the state is set to
    // Alive.
    if (_lifeState != LivingState::Alive && _sceneObject && _sceneObject->IsActiveInHierarchy()) {
        ResetAnimator(false, true);
    }
    _lifeState = LivingState::Alive;
    _currentAbility.reset();
    _dyingTimer = 0.0f;
    _materialController = BattleUnitMaterialController(_sceneObject);
    _effects.clear();
    _effects.reserve(EFFECT_ROOM);
    _deathTime = 0.0f;
    // _nextHideId is not reset with it, so a handle from the unit's previous use does not name a
    // hide of the new one.
    _activeHide = {};
    _culled = false;
    _autoAttackTarget = nullptr;
}

void BattleUnit::TickUpdate() {
    // A target that is leaving, dead or celebrating is dropped, and the unit then faces its
    // direction of travel again.
    if (_autoAttackTarget && _autoAttackTarget->LifeState() != LivingState::Alive) {
        _autoAttackTarget = nullptr;
    }
    if (_lifeState == LivingState::Dying || _lifeState == LivingState::Fleeing) {
        // Counts on the battle's clock. A visual of 1 second with ticks of 0.4 leaves 0.6, 0.2 and
        // then -0.2, so the third tick ends it.
        _dyingTimer -= Chronos::BattleDeltaTimeS();
        if (_dyingTimer <= 0.0f) {
            FinishLeaving(_lifeState, nullptr);
        }
    } else if (_lifeState == LivingState::Alive && _transform) {
        TickAlive();
    }
}

void BattleUnit::TickAlive() {
    // True on the first living tick only. The model appears then, unless a hide is in force, and
    // moves to the position stored since Reinitialize.
    if (!std::exchange(_positionInitialized, true)) {
        if (!IsHidden()) {
            _sceneObject->SetActive(true);
        }
        TeleportToSimPos();
    }
    Vector3 facing = _autoAttackTarget ? _autoAttackTarget->Position() - Position()
                                       : Vector3{TravelDirection(), 0.0f, 0.0f};
    // Height is dropped so that the unit stays upright when its target stands higher or lower.
    facing.y = 0.0f;
    // A target on the same spot gives a zero vector, which has no direction to look in; the unit
    // then keeps its rotation.
    if (Dot(facing, facing) > std::numeric_limits<float>::denorm_min()) {
        // Each tick makes a share of the turn that is left, so the unit slows as it lines up. With
        // 90 degrees to go, a tick of 0.05 seconds gives 0.05 * 8 = 0.4, a turn of 36 degrees.
        _transform->SetRotation(Slerp(_transform->Rotation(), Quaternion::LookRotation(facing),
                                      Chronos::BattleDeltaTimeS() * ROTATE_SPEED));
    }
}

void BattleUnit::UnitVisualTickUpdate() {
    // The loop holds pointers to the slots themselves, so that removing a finished visual empties
    // the member.
    for (Ref<UnitVisualSequencer>* visual :
         {&_spawnSequencer, &_deathSequencer, &_fleeSequencer, &_victorySequencer}) {
        if (*visual) {
            (*visual)->TickUpdate(Chronos::BattleDeltaTimeS());
        }
        // The slot is tested again in case the tick itself emptied it.
        if (*visual && !(*visual)->IsPlaying()) {
            RemoveUnitVisual(*visual);
        }
    }
}

void BattleUnit::DestroyProps() {
    RemoveUnitVisuals();
    // During a polymorph the shown model is a second object and is destroyed here. Otherwise it is
    // the unit's own model, which is destroyed once, through _properties. The test needs
    // _originalSceneObject, so it comes before that is cleared.
    if (IsPolymorphed()) {
        _sceneObject->Destroy();
    }
    _originalSceneObject = nullptr;
    _originalMaterialController = {};
    if (_properties.SceneObject) {
        _properties.SceneObject->Destroy();
    }
    _properties = {};
}

void BattleUnit::Shutdown() {
    // Taken first because DestroyProps empties _properties. Afterwards GetSceneObject names the
    // unit's own model instead of a disguise.
    const Ref<SceneObject> ownModel = _properties.SceneObject;
    DestroyProps();
    _sceneObject = ownModel;
}

// --- Life

void BattleUnit::Spawn(Ref<UnitVisualSequencer> spawnVisual) {
    StopVisual(_deathSequencer);
    ResetAnimator(true, true);
    PlayUnitVisual(_spawnSequencer, std::move(spawnVisual));
}

void BattleUnit::Die(Ref<UnitVisualSequencer> deathVisual) {
    Leave(LivingState::Dying, _deathSequencer, std::move(deathVisual));
}

void BattleUnit::Flee(Ref<UnitVisualSequencer> fleeVisual) {
    Leave(LivingState::Fleeing, _fleeSequencer, std::move(fleeVisual));
}

void BattleUnit::PlayVictory(Ref<UnitVisualSequencer> victoryVisual) {
    // Keeps a dying, fleeing or dead unit from becoming alive again, and makes a second call
    // during the celebration do nothing.
    if (_lifeState != LivingState::Alive) {
        return;
    }
    _lifeState = LivingState::Celebrating;
    if (_animator) {
        _animator->SetFloat(UnitAnimatorHash::SPEED, 0.0f);
    }
    ResetAnimator(false, true);
    PlayUnitVisual(_victorySequencer, std::move(victoryVisual));
}

void BattleUnit::FinishDeath(bool stopVisual) {
    FinishLeaving(LivingState::Dying, stopVisual ? _deathSequencer : nullptr);
}

void BattleUnit::FinishFlee(bool stopVisual) {
    FinishLeaving(LivingState::Fleeing, stopVisual ? _fleeSequencer : nullptr);
}

void BattleUnit::Leave(LivingState state, Ref<UnitVisualSequencer>& slot, Ref<UnitVisualSequencer> visual) {
    StopVisual(_spawnSequencer);
    // Without a visual the length is 0, so the next TickUpdate finishes the departure.
    _dyingTimer = PlayUnitVisual(slot, std::move(visual));
    _lifeState = state;
}

void BattleUnit::FinishLeaving(LivingState state, const Ref<UnitVisualSequencer>& visualToStop) {
    StopVisual(visualToStop);
    // The state must still match: FinishDeath on a fleeing unit may stop a death visual, but
    // leaves the flight running.
    if (_lifeState == state) {
        _dyingTimer = 0.0f;
        _lifeState = LivingState::Dead;
        EngineUtil::SetActive(_sceneObject, false);
    }
}

float BattleUnit::PlayUnitVisual(Ref<UnitVisualSequencer>& slot, Ref<UnitVisualSequencer> visual) {
    RemoveUnitVisual(slot);
    slot = std::move(visual);
    return slot ? slot->Play(_sceneObject) : 0.0f;
}

void BattleUnit::RemoveUnitVisual(Ref<UnitVisualSequencer>& visual) {
    UnitVisualSequencer::Remove(visual);
}

void BattleUnit::RemoveUnitVisuals() {
    for (Ref<UnitVisualSequencer>* visual :
         {&_spawnSequencer, &_deathSequencer, &_victorySequencer, &_fleeSequencer}) {
        RemoveUnitVisual(*visual);
    }
}

void BattleUnit::ResetAnimator(bool resetTriggers, bool resetState) {
    if (_animator && resetState) {
        _animator->Play(UnitAnimatorHash::DEFAULT_STATE);
    }
    if (_animator && resetTriggers) {
        _animator->ResetAllTriggers();
    }
}

void BattleUnit::SetHealthPercent(float healthPercent) {
    // The threshold itself counts as damaged: 0.4 sets the flag and 0.41 does not.
    const bool isDamaged = healthPercent <= DAMAGED_HEALTH_THRESHOLD;
    // _isDamaged changes only together with the animator, so it records the value last sent.
    if (_animator && isDamaged != _isDamaged) {
        _isDamaged = isDamaged;
        _animator->SetBool(UnitAnimatorHash::DAMAGED, isDamaged);
    }
}

bool BattleUnit::DeathTimePassed() const {
    // A death time of 0 means unknown and does not count as passed. A known time counts from the
    // moment the clock reaches it.
    return !Math::Approximately(_deathTime, 0.0f) && _deathTime <= Chronos::BattleClockS();
}

// --- Place

Vector3 BattleUnit::Position() const {
    // The model may have been moved since the last SetPosition, so its transform comes before the
    // stored position.
    return _transform ? _transform->Position() : _position;
}

void BattleUnit::SetPosition(Vector3 position) {
    _position = position;
    TeleportToSimPos();
}

void BattleUnit::TeleportToSimPos() {
    if (_transform) {
        _transform->SetPosition(_position);
    }
}

Vector3 BattleUnit::GetSpawnPos() const {
    return _battle->GetSpawnPos(TeamId(), SpawnIndex(), _battle->CurrentEncounterIndex);
}

float BattleUnit::TravelDirection() const {
    // Team 0 travels towards positive x and other teams towards negative x; reversed positions
    // swap both. Team 1 with reversed positions gives false != true, so 1.
    return (TeamId() == 0) != _battle->PositionsReversed() ? 1.0f : -1.0f;
}

void BattleUnit::SetLocalScale(Vector3 scale) {
    if (_transform) {
        _transform->SetLocalScale(scale);
    }
}

void BattleUnit::SetAnimatorWalkSpeed(float speed) {
    // An inactive model or an animator halted at speed 0 keeps its last walk speed.
    if (_animator && _sceneObject->IsActiveInHierarchy() && _animator->Speed > 0.0f) {
        _animator->SetFloat(UnitAnimatorHash::SPEED, speed);
    }
}

// --- Casts

void BattleUnit::CastStarted(uint8_t abilityId, uint16_t castId) {
    if (GetAbility(abilityId)) {
        _currentAbility = DAbilityCastContext{abilityId, castId};
    }
}

void BattleUnit::CastEnded(uint16_t castId) {
    // The end of cast 7 may arrive after cast 8 has started; the ids then differ and cast 8 stays
    // current.
    if (_currentAbility && _currentAbility->CastId == castId) {
        _currentAbility.reset();
    }
}

Message<BattleBootstrap::Ability> BattleUnit::GetAbility(uint8_t abilityId) const {
    if (!UnitData()) {
        return nullptr;
    }
    return Lists::FindOrNull(*UnitData()->mutable_abilities(),
                             [abilityId](const auto& ability) { return ability.id() == abilityId; });
}

Message<BattleBootstrap::Ability> BattleUnit::GetAbilityOrHighestLevel(uint8_t abilityId,
                                                                       uint32_t level) const {
    if (!UnitData()) {
        return nullptr;
    }
    BattleBootstrap::Ability* highest = nullptr;
    for (BattleBootstrap::Ability& ability : *UnitData()->mutable_abilities()) {
        if (ability.id() != abilityId) {
            continue;
        }
        // An exact level wins at once; otherwise the highest one found is returned. With levels 1,
        // 3 and 5, asking for 3 gives 3 and asking for 4 gives 5. An unknown id gives null.
        if (std::cmp_equal(ability.level(), level)) {
            return &ability;
        }
        if (highest == nullptr || ability.level() > highest->level()) {
            highest = &ability;
        }
    }
    return highest;
}

// --- Effects

void BattleUnit::AddEffect(const Message<BattleUpdate::Effect>& effect) {
    _effects.push_back(effect);
    if (BattleEffectType{effect->icon_type()} == BattleEffectType::STEALTH) {
        _materialController.SetOpacity(STEALTH_OPACITY);
    }
}

void BattleUnit::ShowStealth() {
    if (HasEffectType(BattleEffectType::STEALTH)) {
        _materialController.SetOpacity(STEALTH_OPACITY);
    } else {
        _materialController.ResetOpacity();
    }
}

void BattleUnit::ClearEffects() {
    _effects.clear();
    _materialController.ResetOpacity();
}

bool BattleUnit::HasEffectType(BattleEffectType effectType) const {
    return Lists::Any(_effects, [effectType](const auto& effect) {
        return BattleEffectType{effect->icon_type()} == effectType;
    });
}

bool BattleUnit::IsStealthed() const {
    // Stasis counts as stealth here, although only the STEALTH effect makes the model translucent.
    return HasEffectType(BattleEffectType::STEALTH) || HasEffectType(BattleEffectType::STASIS);
}

bool BattleUnit::IsTaunting() const {
    // Stealth or stasis overrides a taunt held at the same time.
    return !IsStealthed() &&
           (HasEffectType(BattleEffectType::TAUNT) || HasEffectType(BattleEffectType::PROTECT));
}

BattleUnit::AbilityUsageState BattleUnit::CanUseAbilities() const {
    using enum BattleEffectType;
    // The stricter effects are tested first, so a unit both stunned and silenced can use nothing.
    if (HasEffectType(STUN) || HasEffectType(SLEEP) || HasEffectType(STASIS)) {
        return AbilityUsageState::CanUseNone;
    }
    return HasEffectType(SILENCE) ? AbilityUsageState::CanUseBasic : AbilityUsageState::CanUseAll;
}

}  // namespace Taviolo

/*
 * Makes a damaged unit flinch, shrinking it by 5 percent with a white rim for 0.15 seconds.
 * Reactions are pooled: a spawn moves one into a map keyed by unit id, and a despawn resets it and
 * puts it back. Damage looks up the target's reaction by that id, and TickUpdate restores the unit
 * when the time is up.
 */
#include "battle/stage/battle_unit_hit_reaction_controller.h"

#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/lists.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"

namespace Taviolo {

namespace {

constexpr float HIT_REACTION_DURATION = 0.15f;
constexpr float HIT_REACTION_RIM_MIN = 0.0f;
constexpr float HIT_REACTION_RIM_MAX = 1.0f;
constexpr Vector3 HIT_REACTION_SCALE{0.95f, 0.95f, 0.95f};
constexpr Color HIT_REACTION_COLOR = Color::White();

}  // namespace

void BattleUnitHitReactionController::HitReaction::Play() {
    _timer = HIT_REACTION_DURATION;
    _unit->SetLocalScale(HIT_REACTION_SCALE);
    _unit->SetRimValues(HIT_REACTION_RIM_MIN, HIT_REACTION_RIM_MAX, HIT_REACTION_COLOR);
}

void BattleUnitHitReactionController::HitReaction::TickUpdate() {
    if (!IsActive()) {
        return;
    }
    // Unscaled time keeps the flinch equally short when the battle runs slower or faster.
    _timer -= Chronos::UnscaledDeltaTimeS();
    // Catches the one tick on which the time runs out, so the values are restored once.
    if (!IsActive()) {
        ResetValues();
    }
}

void BattleUnitHitReactionController::HitReaction::ResetValues() {
    _timer = 0.0f;
    if (_unit) {
        _unit->SetLocalScale(Vector3::One());
        _unit->ResetRimValues();
    }
}

void BattleUnitHitReactionController::HitReaction::Reset() {
    // Comes before the unit is forgotten, since the scale and rim are restored through it. A unit
    // that despawns in mid-flinch would otherwise stay shrunken.
    ResetValues();
    _unit = nullptr;
}

void BattleUnitHitReactionController::Initialize() {
    // The pool is filled before registering, because a spawn action takes a reaction from it.
    _inactiveHitReactions.assign(BattleLib::ABattle::MAX_UNITS, HitReaction());
    _dispatchSystem->Register(this);
}

void BattleUnitHitReactionController::TickUpdate() {
    for (auto& [unitId, reaction] : _activeHitReactions) {
        reaction.TickUpdate();
    }
}

void BattleUnitHitReactionController::Shutdown() {
    _dispatchSystem->Unregister(this);
    _activeHitReactions.clear();
    _inactiveHitReactions.clear();
}

void BattleUnitHitReactionController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action == DBattleUnitsControllerAction::ActionType::Spawn) {
        Track(action.BattleUnit);
    } else if (action.Action == DBattleUnitsControllerAction::ActionType::Despawn) {
        // The unit must still have its properties at this point: after DestroyProps its id reads
        // 0.
        Forget(action.BattleUnit->Id());
    }
}

void BattleUnitHitReactionController::HandleDispatchAction(DBattleDamageAction action) {
    if (action.Amount < 1 || !action.TargetUnit) {
        return;
    }
    HitReaction* reaction = Lists::ValueOrNull(_activeHitReactions, action.TargetUnit->Id());
    // A hit during a flinch does not restart it: with hits at 0 and 0.1 seconds, it still ends at
    // about 0.15.
    if (reaction != nullptr && !reaction->IsActive()) {
        reaction->Play();
    }
}

void BattleUnitHitReactionController::Track(const Ref<BattleUnit>& unit) {
    // With the pool empty the unit goes untracked: its damage shows no flinch, and its despawn
    // logs a warning in Forget.
    if (_inactiveHitReactions.empty()) {
        LogWarning("Unable to create an active hit reaction with battleId {0}", int{unit->Id()});
        return;
    }
    HitReaction reaction = std::move(_inactiveHitReactions.back());
    _inactiveHitReactions.pop_back();
    reaction.SetUnit(unit);
    _activeHitReactions.insert_or_assign(unit->Id(), std::move(reaction));
}

void BattleUnitHitReactionController::Forget(uint8_t unitId) {
    HitReaction* reaction = Lists::ValueOrNull(_activeHitReactions, unitId);
    if (reaction == nullptr) {
        LogWarning("Unable to remove an active hit reaction with battleId {0}", int{unitId});
        return;
    }
    reaction->Reset();
    // The pointer leads into the map, so the reaction is moved out before its entry is erased.
    _inactiveHitReactions.push_back(std::move(*reaction));
    _activeHitReactions.erase(unitId);
}

}  // namespace Taviolo

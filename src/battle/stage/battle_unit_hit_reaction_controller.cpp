#include "battle/stage/battle_unit_hit_reaction_controller.h"

#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"

namespace Taviolo {

namespace {

constexpr float HIT_REACTION_DURATION = 0.15f;
constexpr float HIT_REACTION_RIM_MIN = 0.0f;
constexpr float HIT_REACTION_RIM_MAX = 1.0f;
constexpr Vector3 HIT_REACTION_SCALE{0.95f, 0.95f, 0.95f};

}  // namespace

void BattleUnitHitReactionController::HitReaction::Play() {
    Timer = HIT_REACTION_DURATION;
    Unit->SetLocalScale(HIT_REACTION_SCALE);
    Unit->SetRimValues(HIT_REACTION_RIM_MIN, HIT_REACTION_RIM_MAX, Color::White());
}

void BattleUnitHitReactionController::HitReaction::TickUpdate() {
    if (!IsActive()) {
        return;
    }
    Timer -= Chronos::UnscaledDeltaTimeS();
    if (!IsActive()) {
        ResetValues();
    }
}

void BattleUnitHitReactionController::HitReaction::ResetValues() {
    Timer = 0.0f;
    Unit->SetLocalScale(Vector3::One());
    Unit->ResetRimValues();
}

void BattleUnitHitReactionController::Initialize() {
    _activeHitReactions.reserve(BattleLib::ABattle::MAX_UNITS);
    _dispatchSystem->Register(this);
}

void BattleUnitHitReactionController::TickUpdate() {
    for (HitReaction& reaction : _activeHitReactions) {
        reaction.TickUpdate();
    }
}

void BattleUnitHitReactionController::Shutdown() {
    _dispatchSystem->Unregister(this);
    _activeHitReactions.clear();
}

void BattleUnitHitReactionController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action == DBattleUnitsControllerAction::ActionType::Spawn) {
        Track(action.BattleUnit);
    } else if (action.Action == DBattleUnitsControllerAction::ActionType::Despawn) {
        Forget(action.BattleUnit->Id());
    }
}

void BattleUnitHitReactionController::HandleDispatchAction(DBattleDamageAction action) {
    if (action.Amount < 1 || !action.TargetUnit) {
        return;
    }
    const auto reaction = Find(action.TargetUnit->Id());
    if (reaction != _activeHitReactions.end() && !reaction->IsActive()) {
        reaction->Play();
    }
}

void BattleUnitHitReactionController::Track(const Ref<BattleUnit>& unit) {
    if (std::ssize(_activeHitReactions) >= BattleLib::ABattle::MAX_UNITS) {
        LogWarning("Unable to create an active hit reaction with battleId {0}", int{unit->Id()});
        return;
    }
    _activeHitReactions.push_back({unit});
}

void BattleUnitHitReactionController::Forget(uint8_t unitId) {
    const auto reaction = Find(unitId);
    if (reaction == _activeHitReactions.end()) {
        LogWarning("Unable to remove an active hit reaction with battleId {0}", int{unitId});
        return;
    }
    reaction->ResetValues();
    _activeHitReactions.erase(reaction);
}

auto BattleUnitHitReactionController::Find(uint8_t unitId) -> std::vector<HitReaction>::iterator {
    return std::ranges::find(_activeHitReactions, unitId,
                             [](const HitReaction& reaction) { return reaction.Unit->Id(); });
}

}  // namespace Taviolo

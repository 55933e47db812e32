/*
 * Dispatched actions drive a small state machine that turns card clicks and stage taps into
 * PlayerCast calls. A clicked card is first checked against the known charges, then either cast at
 * once on the kept target or held in _pendingAbility while a tap picks a unit or a spawn point.
 * AttemptCast ends that choice by returning to WaitingForAbility. Messages about turns, busyness,
 * effects and spawns keep the target and the permission to choose it up to date. Initialize sets
 * the state before it registers for actions, and Shutdown undoes both.
 */
#include "battle/hud/battle_cast_controller.h"

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_hand_controller.h"
#include "battle/model/battle_bar_actions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_fullscreen_input_handler.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "battle/stage/battle_world_controller.h"
#include "framework/device/haptic_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {
namespace {

/// How far from a unit a tap still chooses it, on a screen 1920 wide.
constexpr float TAP_DISTANCE = 100.0f;

/// The attempt to cast a card, which casts its secondary ability if it has one.
DCastAttemptAction AttemptOf(const BattleAbilityCardData& card, CastAttemptStatus status) {
    const DBattleAbilityId& id = card.BattleAbilityId;
    // All three ids switch together, so a secondary ability is never paired with the primary
    // source.
    if (card.SecondaryAbility) {
        return {status, id.SecondarySourceId, id.SecondaryAbilityId, id.SecondarySourceType};
    }
    return {status, id.SourceId, id.AbilityId, id.SourceType};
}

}  // namespace

void BattleCastController::Initialize() {
    EnterState(State::WaitingForAbility);
    _dispatchSystem->Register(this);
}

// Unregisters first, so that no action comes in during the teardown. Going back to
// WaitingForAbility then restores the units' colours and drops the pending card. The target is
// cleared directly, without the DBattleSelectTargetAction that SelectTarget would send.
void BattleCastController::Shutdown() {
    _dispatchSystem->Unregister(this);
    EnterState(State::WaitingForAbility);
    _currentTarget = nullptr;
}

float BattleCastController::GetSpellCharge(uint32_t abilityId) const {
    const auto found = _spellCharges.find(abilityId);
    return found == _spellCharges.end() ? 0.0f : found->second;
}

void BattleCastController::HandleDispatchAction(DBattleAbilityCardWidgetAction action) {
    if (action.ActionType != DBattleAbilityCardWidgetAction::Type::Click) {
        return;
    }
    // While a card waits for its target, a second click on it cancels the choice, and clicks on
    // other cards do nothing.
    if (_currentState == State::WaitingForAbility) {
        PlayCard(action.BattleAbilityCard);
    } else if (action.BattleAbilityCard == _pendingAbility) {
        EnterState(State::WaitingForAbility);
    }
}

void BattleCastController::HandleDispatchAction(DBattleFullscreenInputAction action) {
    if (action.ActionType != DBattleFullscreenInputAction::Type::ShortRelease) {
        return;
    }
    // The pending card may have gone since it was chosen. Falling back first keeps the uses of
    // PendingCard below from meeting null, and the tap then counts as an ordinary choice of
    // target.
    if (_currentState != State::WaitingForAbility && !PendingCard()) {
        EnterState(State::WaitingForAbility);
    }
    if (_currentState == State::SelectSpawnIndex) {
        // A negative index casts nothing and leaves the state as it is, so the player can tap
        // again.
        if (const int index = _worldController->GetNearestSpawnPointToScreenPos(action.Position);
            index >= 0) {
            AttemptCast(*PendingCard(), nullptr, static_cast<uint8_t>(index));
        }
        return;
    }
    if (!_allowTargetSelection) {
        _dispatchSystem->Dispatch(DAlertTextAction{_locManager->Localize("BATTLE_OPPONENT_TURN_ALERT")});
        return;
    }

    const Ref<BattleUnit> unit =
        _unitsController->GetNearestUnitToScreenPos(action.Position, TAP_DISTANCE, false);
    if (!unit) {
        return;
    }
    if (_currentState == State::WaitingForAbility) {
        SelectTarget(unit);
    } else {
        TryCastPendingAt(unit);
    }
}

void BattleCastController::HandleDispatchAction(DBattleAbilityCastResultAction action) {
    const DBattleAbilityId& id = action.BattleAbilityId;
    if (action.Success) {
        ShowProc(id);
        return;
    }
    // A refusal by the engine goes out as the same action as a refusal predicted here, with the
    // engine's FailureCode added.
    _dispatchSystem->Dispatch(DCastAttemptAction{CastAttemptStatus::CastFailed, id.SourceId, id.AbilityId,
                                                 AbilitySourceType::INVALID, action.FailureCode});
}

void BattleCastController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    using enum DBattleUnitsControllerAction::ActionType;
    if (action.Action == Spawn && !_currentTarget) {
        SelectTarget(nullptr);
    } else if (action.Action == Despawn) {
        // UpdateHighlightedUnits recolours this list on each tick, so a unit that leaves the stage
        // must leave the list too.
        std::erase(_highlightedUnits, action.BattleUnit);
        if (action.BattleUnit == _currentTarget) {
            SelectTarget(nullptr);
        }
    }
}

void BattleCastController::HandleDispatchAction(DBattleEncounterAction action) {
    if (action.ActionType == DBattleEncounterAction::Type::Started) {
        SelectTarget(nullptr);
    }
}

void BattleCastController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitEffects>) {
    // Effects can change taunt and stealth, on which targeting depends. With no preferred unit,
    // the current target stays if it still qualifies, and no alert is shown.
    SelectTarget(nullptr);
}

void BattleCastController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::PlayerSpellCharge> action) {
    _spellCharges[action.Msg->ability_id()] = action.Msg->current_charge();
}

void BattleCastController::HandleDispatchAction(DBattleBusyAction action) {
    _battleIsBusy = action.IsBusy;
    UpdateAllowTargetSelection();
    // Any busy message cancels a choice in progress, whether the battle becomes busy or stops
    // being so.
    if (_currentState != State::WaitingForAbility) {
        EnterState(State::WaitingForAbility);
    }
}

void BattleCastController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    // A turn for a unit the stage lacks names nobody: whoever acted acts on.
    const Ref<BattleUnit> unit = _unitsController->GetUnit(action.Msg->unit_id(), true);
    if (!unit) {
        return;
    }
    _isPlayersTurn = unit->TeamId() == _battle->PlayerTeamId();
    UpdateAllowTargetSelection();
}

void BattleCastController::PlayCard(const Ref<BattleAbilityCardWidget>& card) {
    const BattleAbilityCardData& data = *card->AbilityCardData();
    if (const CastAttemptStatus status = PredictAttemptStatus(data); status != CastAttemptStatus::Success) {
        FailedPredictedCast(data, status);
        return;
    }

    const BattleBootstrap::Ability& ability = *data.Ability();
    const bool needsSpawnPoint = ability.has_add_unit() && !ability.target_enemy() && !ability.target_self();
    if (!ability.target_ally() && !needsSpawnPoint) {
        AttemptCast(data, nullptr);
        return;
    }
    _pendingAbility = card;
    _handController->SelectCard(card);
    // An ally to choose takes precedence over a spawn point if the ability asks for both. The
    // state changes last because HighlightUnits reads _pendingAbility.
    EnterState(ability.target_ally() ? State::SelectTarget : State::SelectSpawnIndex);
}

CastAttemptStatus BattleCastController::PredictAttemptStatus(const BattleAbilityCardData& card) const {
    const DBattleAbilityId& id = card.BattleAbilityId;
    if (id.SourceType == AbilitySourceType::Player) {
        // A spell without a reported charge is refused even if it needs 0, which the 0 from
        // GetSpellCharge would satisfy. Here card.Charge is the amount needed: 2 needed with 1.5
        // reported gives NotEnoughMana.
        if (!_spellCharges.contains(id.AbilityId) || GetSpellCharge(id.AbilityId) < card.Charge) {
            return CastAttemptStatus::NotEnoughMana;
        }
    } else if (id.SourceType == AbilitySourceType::Unit) {
        // For a unit's ability card.Charge is the amount gathered so far: a mana_cost of 3 with a
        // Charge of 2 is still on cooldown. This comes before the silence test, so a card with
        // both reports the cooldown.
        if (card.Ability()->mana_cost() > card.Charge) {
            return CastAttemptStatus::AbilityOnCooldown;
        }
        if (card.ImpairmentStatus == AbilityImpairmentStatus::Silenced) {
            return CastAttemptStatus::CasterSilenced;
        }
    }
    return card.IsBusy ? CastAttemptStatus::GenericFailure : CastAttemptStatus::Success;
}

void BattleCastController::FailedPredictedCast(const BattleAbilityCardData& card, CastAttemptStatus status) {
    DCastAttemptAction attempt = AttemptOf(card, status);
    attempt.CooldownRemaining = card.Ability()->mana_cost() - card.Charge;
    _dispatchSystem->Dispatch(attempt);
}

Ref<BattleAbilityCardData> BattleCastController::PendingCard() const {
    const Ref<BattleAbilityCardData> card = _pendingAbility ? _pendingAbility->AbilityCardData() : nullptr;
    return card && card->IsSelected ? card : nullptr;
}

// Needs a non-null PendingCard, which the tap handler has made sure of. An ability that may target
// enemies skips the ally test and its alerts. The caster counts only with target_self, and a
// rejected tap leaves the choice open.
void BattleCastController::TryCastPendingAt(const Ref<BattleUnit>& unit) {
    const Ref<BattleAbilityCardData> card = PendingCard();
    const BattleBootstrap::Ability& ability = *card->Ability();
    const bool isValid = ability.target_enemy() || IsValidAlly(unit, true);
    if (isValid && (unit != card->Unit || ability.target_self())) {
        AttemptCast(*card, unit);
    }
}

void BattleCastController::AttemptCast(const BattleAbilityCardData& card,
                                       const Ref<BattleUnit>& targetOverride,
                                       std::optional<uint8_t> spawnIndex) {
    const Ref<BattleUnit> target = targetOverride ? targetOverride : _currentTarget;
    // A spawn index is enough without a target. The optional is tested for presence, not value, so
    // index 0 counts, and such a cast sends 0 as its target id.
    const bool canCast = spawnIndex || target;
    const DCastAttemptAction attempt =
        AttemptOf(card, canCast ? CastAttemptStatus::Success : CastAttemptStatus::GenericFailure);
    if (canCast) {
        _battle->PlayerCast(attempt.SourceType, attempt.SourceId, attempt.AbilityId,
                            spawnIndex ? 0 : target->Id(), spawnIndex.value_or(0), card.Charge);
        _hapticController->Vibrate();
    }
    // The state is reset before the dispatch, so listeners run when the pending card is already
    // gone.
    EnterState(State::WaitingForAbility);
    _dispatchSystem->Dispatch(attempt);
}

/// Names an ability that has fired by itself.
void BattleCastController::ShowProc(const DBattleAbilityId& id) {
    const Ref<BattleUnit> unit =
        id.SourceType == AbilitySourceType::Unit ? _unitsController->GetUnit(id.SourceId, false) : nullptr;
    if (!unit) {
        return;
    }
    for (const BattleBootstrap::Ability& ability : unit->UnitData()->abilities()) {
        // Abilities marked activated show no text, and the search ends at the first match.
        if (ability.id() == id.AbilityId && !ability.activated()) {
            _dispatchSystem->Dispatch(DBattleFlyingTextAction(unit, _locManager->Localize(ability.name_key()),
                                                              FlyingTextType::Proc,
                                                              FlyingTextAnimType::Proc));
            return;
        }
    }
}

}  // namespace Taviolo

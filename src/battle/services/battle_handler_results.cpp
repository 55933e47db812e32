// How `BattleHandler` turns the records of the engine's results into calls and actions.

#include <cmath>

#include "battle/hud/battle_hand_controller.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "battle/stage/battle_cinematic_controller.h"
#include "battle/stage/battle_effects_controller.h"
#include "battle/stage/battle_environment_controller.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"

namespace Taviolo {

namespace {

// The world visual, the position visual and the ability camera share this text; the placeholder
// takes the visual's id.
constexpr std::string_view LIES_NOWHERE = "Visual [{0}] is left out: a point of it lies nowhere on the stage";

// A template because the ability response, the cast start and the cast end are separate record
// types that share only the accessors read here. The ability id comes in as an argument, since the
// cast end has none to pass and gives INVALID_BYTE_ID instead.
template <class Record>
DBattleAbilityId AbilityOf(const Record& record, uint8_t abilityId) {
    return {static_cast<AbilitySourceType>(record.source_type()), ByteId(record.source_id()), abilityId};
}

// The team is compared before the player, so a unit of another team is an enemy whatever its
// player id says. With the player as id 3 on team 1, a spawn of team 2 is Enemy, one of team 1 and
// player 3 is Self, and one of team 1 and player 4 is Ally.
BattleUnitOwnership OwnershipOf(const BattleUpdate::Spawn& spawn, const BattleLib::ABattle& battle) {
    if (spawn.team_id() != battle.PlayerTeamId()) {
        return BattleUnitOwnership::Enemy;
    }
    return spawn.player_id() == battle.PlayerId() ? BattleUnitOwnership::Self : BattleUnitOwnership::Ally;
}

}  // namespace

// --- Units

void BattleHandler::HandleUnitSpawns(const Spawns& spawns) {
    for (const BattleUpdate::Spawn& spawn : spawns) {
        HandleUnitSpawn(spawn);
    }
    // The exchange sets the flag and gives back its old value, so the action goes out after the
    // first batch and not again while the flag stays set. It comes after the loop, when each spawn
    // of that batch has been handled; an empty first batch sets the flag too.
    if (!std::exchange(_handledInitialSpawns, true)) {
        _dispatch->Dispatch(DBattleInitialSpawnAction{});
    }
}

void BattleHandler::HandleUnitSpawn(const BattleUpdate::Spawn& spawn) {
    // Comes before the checks, so even a spawn that is then refused hides the scrims.
    HideScrims();
    // Every later result names the unit by this id, so one that no byte holds would stand for another unit.
    if (ByteId(spawn.unit_id()) == INVALID_BYTE_ID) {
        LogError("Got spawn for unit id [{0}], which no unit can have", spawn.unit_id());
        return;
    }
    const uint8_t playerId = ByteId(spawn.player_id());
    const auto unitData = _battle->GetUnitData(spawn.bootstrap_unique_id(), playerId);
    // Without data there is nothing to build the unit from, and the spawn ends here.
    if (!unitData) {
        return;
    }
    // The engine's plane is x and y, the stage's is x and z: the engine's y becomes z. The height
    // of 0 only completes the vector for the finite test, as Spawn is given just x and z.
    Vector3 place{spawn.x(), 0.0f, spawn.y()};
    // Put at no number on the stage, it would stand out of sight, and of every tap, for the whole battle: it
    // takes its spawn point, where the stage puts it at a change of scene too.
    if (!IsFinite(place)) {
        LogWarning("Unit [{0}] spawns nowhere on the stage; it takes its spawn point", spawn.unit_id());
        // The spawn point depends on CurrentEncounterIndex, which HandleEncounterStart moves on. A
        // unit of a new encounter finds that encounter's point only if the start was handled
        // first.
        place = _battle->GetSpawnPos(ByteId(spawn.team_id()), ByteId(spawn.spawn_index()),
                                     _battle->CurrentEncounterIndex);
    }
    _unitsController->Spawn(ByteId(spawn.unit_id()), unitData, place.x, place.z, playerId,
                            ByteId(spawn.team_id()), OwnershipOf(spawn, *_battle), spawn.max_hp(),
                            ByteId(spawn.spawn_index()), spawn.alt_template_id());
}

// Only hands the time on. Pending abilities stay as they are, and the despawn waits for
// HandleDeath.
void BattleHandler::HandleUnitFutureDeath(uint32_t unitId, float deathTime) {
    _unitsController->SetFutureDeathTime(ByteId(unitId), deathTime);
}

// The unit's pending abilities go before the unit does, so none is left waiting on a caster that
// has gone. HandleFlee keeps the same order and differs only in how the unit leaves.
void BattleHandler::HandleDeath(uint32_t unitId) {
    _battle->RemovePendingAbilities(ByteId(unitId));
    _unitsController->Despawn(ByteId(unitId));
}

void BattleHandler::HandleFlee(uint32_t unitId) {
    _battle->RemovePendingAbilities(ByteId(unitId));
    _unitsController->Flee(ByteId(unitId));
}

void BattleHandler::HandleUnitPosition(const BattleUpdate::UnitPosition& position) {
    // A unit put at no number on the stage would leave the player's sight, and every tap, for good.
    if (!IsFinite(Vector3{position.x(), 0.0f, position.y()})) {
        // One bad coordinate drops the whole move: x of 3 with y as NaN changes nothing, instead
        // of moving the unit along x alone.
        LogWarning("The move of unit [{0}] is left out: it leads nowhere on the stage", position.unit_id());
        return;
    }
    _unitsController->SetPosition(ByteId(position.unit_id()), position.x(), position.y());
}

void BattleHandler::HandleAutoAttackTargetChange(const BattleUpdate::AutoAttackTargetChange& change) {
    // INVALID_BYTE_ID as the target means that the unit attacks nobody now; it must not reach
    // SetAutoAttackTarget as if it were a unit.
    if (change.target_unit_id() == INVALID_BYTE_ID) {
        _unitsController->ClearAutoAttackTarget(ByteId(change.unit_id()));
    } else {
        _unitsController->SetAutoAttackTarget(ByteId(change.unit_id()), ByteId(change.target_unit_id()));
    }
}

// Hiding yields an id, which is kept by unit in `_unitHideIds`, and showing has to hand that same
// id back. The two halves therefore meet only through this map.
void BattleHandler::HandleUnitVisible(const BattleUpdate::UnitVisible& visibility) {
    const Ref<BattleUnit> unit = _unitsController->GetUnit(visibility.unit_id(), true);
    if (!unit) {
        return;
    }
    if (visibility.visible()) {
        // extract takes the entry out as it reads it, so each stored hide is undone once. A second
        // "visible", or one for a unit that was not hidden here, finds no entry and does nothing.
        if (const auto held = _unitHideIds.extract(unit->Id())) {
            unit->Show(held.mapped());
        }
    } else if (const DHiddenUnit hidden = unit->Hide(BattleUnit::SINGLE_HIDE_PRIORITY); hidden.Unit) {
        _unitHideIds[unit->Id()] = hidden.HideId;
    }
}

// --- Health

void BattleHandler::HandleDamage(const BattleUpdate::Damage& damage) {
    // The action carries the unit itself and not its id, so damage to a unit that is not found is
    // dropped, along with its log line.
    const Ref<BattleUnit> unit = _unitsController->GetUnit(damage.unit_id(), true);
    if (!unit) {
        return;
    }
    _dispatch->Dispatch(DBattleDamageAction{unit, damage.amount(), damage.is_crit(), damage.strength()});
    Log::Info(LogCategory::BattleTraceDamage, "DAMAGE - {0} [{1}] - {2}{3}",
              unit->UnitData() ? std::string_view(unit->UnitData()->name_key()) : std::string_view(),
              int{unit->Id()}, damage.amount(), damage.is_crit() ? " (CRIT)" : "");
}

void BattleHandler::HandleUnitHealth(const BattleUpdate::UnitHealth& health) {
    // Health and speed are shares of a whole; a shield may outgrow the unit's health, but not be endless.
    const float shield = health.shield_percent();
    // The finite test has to come before the max: std::max(NaN, 0) compares NaN < 0, which is
    // false, and would return the NaN. A shield of 1.5 stays 1.5, -0.2 becomes 0, and NaN or
    // infinity becomes 0, while a health of 1.2 is cut to 1.
    _dispatch->Dispatch(DBattleHealthAction{ByteId(health.unit_id()), Math::Clamp01(health.health_percent()),
                                            std::isfinite(shield) ? std::max(shield, 0.0f) : 0.0f,
                                            Math::Clamp01(health.speed_bar_percent()), health.is_cc_immune(),
                                            health.apply_immediate()});
}

void BattleHandler::HandleUnitHpDecay(const BattleUpdate::UnitHpDecay& decay) {
    _dispatch->Dispatch(DBattleHpDecayAction{ByteId(decay.unit_id()), decay.hp_decay()});
}

// --- Hands and casts

void BattleHandler::HandlePlayerHand(const BattleUpdate::PlayerHand& hand) {
    // Only the player id is compared, not the team, so a teammate's hand takes the second path
    // just as an opponent's does.
    if (hand.player_id() == _battle->PlayerId()) {
        _battlePlayerHandController->UpdateHand(Share(hand));
    } else {
        _dispatch->Dispatch(DBattleEnemyHandUpdateAction{Share(hand)});
    }
}

void BattleHandler::HandleSpellHand(const BattleUpdate::SpellHand& hand) {
    // A spell hand of another player is dropped; unlike the hand above, it has no action for
    // others.
    if (hand.player_id() == _battle->PlayerId()) {
        _battlePlayerHandController->UpdateSpellHand(Share(hand));
    }
}

void BattleHandler::HandleUseAbilityResponse(const BattleUpdate::UseAbilityResponse& response) {
    // A success needs nothing here, because HandleCastStart clears the pending ability and reports
    // the good result. Handling it in both places would report one cast twice.
    if (response.success() || response.player_id() != _battle->PlayerId()) {
        return;
    }
    const DBattleAbilityId id = AbilityOf(response, ByteId(response.ability_id()));
    // Cleared before the dispatch, so that a listener which looks at the pending abilities no
    // longer finds the refused one.
    _battle->RemovePendingAbility(id.SourceType, id.SourceId, id.AbilityId);
    _dispatch->Dispatch(DBattleAbilityCastResultAction{false, id, response.failure_code()});
}

void BattleHandler::HandleCastStart(const BattleUpdate::CastStart& cast) {
    const DBattleAbilityId id = AbilityOf(cast, ByteId(cast.ability_id()));
    // Cast and visual source ids count on in the engine: both ends keep their low 16 bits, so one that has
    // gone past 65535 still meets its own end.
    const auto castId = static_cast<uint16_t>(cast.cast_id());
    _battle->RemovePendingAbility(id.SourceType, id.SourceId, id.AbilityId);
    // Only casts whose source is a unit are recorded on one. For other source types SourceId is no
    // unit's id and would mark a stranger as casting; they go out through the actions alone.
    if (id.SourceType == AbilitySourceType::Unit) {
        _unitsController->SetUnitStartCast(id.SourceId, id.AbilityId, castId);
    }
    // Two actions for two questions: the first settles the request to cast, as the counterpart of
    // the failure sent by HandleUseAbilityResponse, and the second opens the cast that
    // HandleCastEnd closes.
    _dispatch->Dispatch(DBattleAbilityCastResultAction{true, id});
    _dispatch->Dispatch(DBattleCastStatusAction{DBattleCastStatusAction::Type::Start, id, castId});
}

void BattleHandler::HandleCastEnd(const BattleUpdate::CastEnd& cast) {
    // The ability part of this id is only the sentinel, so a listener has to pair an end with its
    // start by castId and source, not by comparing whole ability ids.
    const DBattleAbilityId id = AbilityOf(cast, INVALID_BYTE_ID);
    // Must be narrowed just as at the start: a cast with id 65541 was announced as 5 and has to
    // end as 5.
    const auto castId = static_cast<uint16_t>(cast.cast_id());
    if (id.SourceType == AbilitySourceType::Unit) {
        _unitsController->SetUnitEndCast(id.SourceId, castId);
    }
    _dispatch->Dispatch(
        DBattleCastStatusAction{DBattleCastStatusAction::Type::End, id, castId, cast.reason()});
}

// --- Visuals

Vector3 BattleHandler::StagePosition(float x, float y, float verticality) const {
    // A negative verticality asks for the current ground, while 0 is a real height. With the
    // ground at 0.5, (4, 7, -1) becomes {4, 0.5, 7} and (4, 7, 2) becomes {4, 2, 7}. NaN is not
    // below 0, so it passes through and is caught by the callers' finite test.
    return {x, verticality < 0.0f ? _battleEnvController->CurrentVerticality() : verticality, y};
}

Vector3 BattleHandler::TranslateVisualPos(const BattleUpdate::VisualPos& pos) const {
    return StagePosition(pos.x(), pos.y(), pos.verticality());
}

void BattleHandler::HandleVisualOnUnit(const BattleUpdate::VisualOnUnit& visual) {
    _effectsController->ApplyUnitVisual(visual.visual_id(), ByteId(visual.caster_unit_id()),
                                        ByteId(visual.target_unit_id()), visual.expire_time(),
                                        static_cast<uint16_t>(visual.source_id()));
}

// The visual starts from a unit, so the target is its only point, and the only one to test.
void BattleHandler::HandleVisualOnWorld(const BattleUpdate::VisualOnWorld& visual) {
    const Vector3 target =
        StagePosition(visual.target_pos_x(), visual.target_pos_y(), visual.target_pos_verticality());
    if (!IsFinite(target)) {
        LogWarning(LIES_NOWHERE, visual.visual_id());
        return;
    }
    _effectsController->ApplyWorldVisual(visual.visual_id(), ByteId(visual.caster_unit_id()), target,
                                         visual.expire_time(), static_cast<uint16_t>(visual.source_id()));
}

// A proto message field that is not set reads as its default, with zeros for numbers. Only the
// presence test tells that apart from a real point at 0, 0, which the finite test would let
// through.
void BattleHandler::HandleVisualAtPosition(const BattleUpdate::VisualAtPosition& visual) {
    // Without both points it has nowhere to go: played, it would fly from the middle of the stage.
    if (!visual.has_origin_pos() || !visual.has_target_pos()) {
        LogWarning("Visual [{0}] is left out: it has no point to start or to end at", visual.visual_id());
        return;
    }
    const Vector3 origin = TranslateVisualPos(visual.origin_pos());
    const Vector3 target = TranslateVisualPos(visual.target_pos());
    // Tested after the translation, so that the height is covered as well as the two plane
    // coordinates.
    if (!IsFinite(origin) || !IsFinite(target)) {
        LogWarning(LIES_NOWHERE, visual.visual_id());
        return;
    }
    _effectsController->ApplyPositionVisual(visual.visual_id(), origin, target, visual.expire_time(),
                                            static_cast<uint16_t>(visual.source_id()));
}

// The visual is named by its source id, not its visual id, and the id must be narrowed as it was
// when the visual was applied: 70000 was handed over as 4464 and is looked for as 4464.
void BattleHandler::HandleVisualInterrupt(const BattleUpdate::VisualInterrupt& interrupt) {
    _effectsController->InterruptVisual(static_cast<uint16_t>(interrupt.source_id()));
}

// Turns a camera shot into an ordinary visual, in the most specific form that the units found
// allow: unit to unit, unit to point, or point to point.
void BattleHandler::HandleAbilityCamera(const BattleUpdate::AbilityCamera& camera) {
    if (!_abilityCamerasEnabled || _abilityCameraForceDisabled) {
        return;
    }
    // The sentinel stands for "no unit" and gives null without a lookup. A unit that is not found
    // gives null too, so both cases fall back to the record's points.
    const auto find = [&](uint32_t id) {
        return ByteId(id) != INVALID_BYTE_ID ? _unitsController->GetUnit(ByteId(id), true) : nullptr;
    };
    const Ref<BattleUnit> caster = find(camera.source_unit_id());
    const Ref<BattleUnit> target = find(camera.target_unit_id());
    const float ground = _battleEnvController->CurrentVerticality();
    const Vector3 originPos{camera.source_pos_x(), ground, camera.source_pos_y()};
    const Vector3 targetPos{camera.target_pos_x(), ground, camera.target_pos_y()};
    // The record holds a length, but the visuals take a moment to end at: 3 seconds asked for at
    // 12 on the battle clock give 15.
    const float expireTime = Chronos::BattleClockS() + camera.duration();
    // A shot aimed at no number on the stage would blank the screen while it lasts.
    if (!(caster && target) && (!IsFinite(targetPos) || (!caster && !IsFinite(originPos)))) {
        // Only points that the chosen branch will use can stop the shot. With both units found
        // none is looked at, with the caster alone only the target point, and otherwise both
        // points.
        LogWarning(LIES_NOWHERE, camera.visual_id());
        return;
    }
    if (caster && target) {
        _effectsController->ApplyUnitVisual(camera.visual_id(), caster->Id(), target->Id(), expireTime,
                                            INVALID_SHORT_ID);
    } else if (caster) {
        _effectsController->ApplyWorldVisual(camera.visual_id(), caster->Id(), targetPos, expireTime,
                                             INVALID_SHORT_ID);
    } else {
        // Also taken when there is a target unit but no caster: the unit is then passed over and
        // the shot runs between the record's two points.
        _effectsController->ApplyPositionVisual(camera.visual_id(), originPos, targetPos, expireTime,
                                                INVALID_SHORT_ID);
    }
}

// --- The course of the battle

void BattleHandler::HandleEncounterStart(int32_t encounterIndex) {
    if (const auto encounter = _battle->GetEncounter(encounterIndex)) {
        _dispatch->Dispatch(
            DBattleEncounterAction{DBattleEncounterAction::Type::Started, encounterIndex, encounter});
    }
    // Set after the dispatch, so a listener that runs within it still reads the previous index
    // here and has to take the new one from the action. It is set even when no encounter is found
    // for the index.
    _battle->CurrentEncounterIndex = encounterIndex;
    _trackFramerate = true;
}

void BattleHandler::HandleEncounterEnd(int32_t encounterIndex) {
    const auto encounter = _battle->GetEncounter(encounterIndex);
    // Unlike the start, the end goes out even when the encounter is not found, with null for it
    // and for the next one. The end of encounter 1 carries encounter 2 as the next, while
    // CurrentEncounterIndex stays at 1 until that one starts.
    _dispatch->Dispatch(
        DBattleEncounterAction{DBattleEncounterAction::Type::Ended, encounterIndex, encounter,
                               encounter ? _battle->GetEncounter(encounterIndex + 1) : nullptr});
}

void BattleHandler::HandleEventCinematicStart(const BattleUpdate::EventCinematicStart& start) {
    // Copied out because the callback may run after this call, when the record behind `start` may
    // be gone. The weak owner covers the handler itself in the same way.
    const uint32_t index = start.event_index();
    _battleCinematicController->PlayEventCinematic(
        index, {Weak{this}, [this, index] { _battle->EventCinematicDone(ByteId(index)); }});
}

void BattleHandler::HandlePlayEncounterExitCinematic(const BattleUpdate::ExitCinematicStart& start) {
    _battleCinematicController->PlayExitCinematicForEncounter(start.encounter_index());
}

void BattleHandler::HandleBattleActivityUpdate(const BattleUpdate::BattleActivityUpdate& update) {
    if (update.player_id() == _battle->PlayerId()) {
        _dispatch->Dispatch(DBattleActivityUpdateAction{update.activity_id(), update.value()});
    }
}

void BattleHandler::HandleForfeitEnabled(const BattleUpdate::ForfeitEnabled& forfeit) {
    if (forfeit.player_id() == _battle->PlayerId()) {
        _dispatch->Dispatch(DBattleMsgAction<BattleUpdate::ForfeitEnabled>{Share(forfeit)});
    }
}

}  // namespace Taviolo

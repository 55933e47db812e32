#pragma once

#include "battle/model/battle_records.h"

namespace Taviolo {

/// Receives the records of a battle's results as they are replayed, on the main thread. `Share` one to keep
/// it.
class IBattleMessageHandler {
public:
    using Spawns = google::protobuf::RepeatedPtrField<BattleUpdate::Spawn>;

    virtual ~IBattleMessageHandler() = default;

    /// Comes ahead of the batch in which the unit dies.
    virtual void HandleUnitFutureDeath(uint32_t unitId, float deathTime) = 0;

    virtual void HandleDeath(uint32_t unitId) = 0;
    virtual void HandleFlee(uint32_t unitId) = 0;
    /// Called for every result, also one without spawns.
    virtual void HandleUnitSpawns(const Spawns& spawns) = 0;
    virtual void HandleUnitHpDecay(const BattleUpdate::UnitHpDecay& decay) = 0;
    virtual void HandleUnitPosition(const BattleUpdate::UnitPosition& position) = 0;
    virtual void HandleAutoAttackTargetChange(const BattleUpdate::AutoAttackTargetChange& change) = 0;
    virtual void HandleDamage(const BattleUpdate::Damage& damage) = 0;
    virtual void HandleUseAbilityResponse(const BattleUpdate::UseAbilityResponse& response) = 0;
    virtual void HandlePlayerHand(const BattleUpdate::PlayerHand& hand) = 0;
    virtual void HandleSpellHand(const BattleUpdate::SpellHand& hand) = 0;
    virtual void HandleCastStart(const BattleUpdate::CastStart& cast) = 0;
    virtual void HandleCastEnd(const BattleUpdate::CastEnd& cast) = 0;
    virtual void HandleVisualOnUnit(const BattleUpdate::VisualOnUnit& visual) = 0;
    virtual void HandleVisualOnWorld(const BattleUpdate::VisualOnWorld& visual) = 0;
    virtual void HandleVisualAtPosition(const BattleUpdate::VisualAtPosition& visual) = 0;
    virtual void HandleAbilityCamera(const BattleUpdate::AbilityCamera& camera) = 0;
    virtual void HandleVisualInterrupt(const BattleUpdate::VisualInterrupt& interrupt) = 0;
    virtual void HandleBattleActivityUpdate(const BattleUpdate::BattleActivityUpdate& update) = 0;
    virtual void HandleEncounterEnd(int32_t encounterIndex) = 0;
    virtual void HandleEncounterStart(int32_t encounterIndex) = 0;
    virtual void HandleUnitHealth(const BattleUpdate::UnitHealth& health) = 0;
    virtual void HandleEventCinematicStart(const BattleUpdate::EventCinematicStart& start) = 0;
    virtual void HandlePlayEncounterExitCinematic(const BattleUpdate::ExitCinematicStart& start) = 0;
    virtual void HandleForfeitEnabled(const BattleUpdate::ForfeitEnabled& forfeit) = 0;
    virtual void HandleUnitVisible(const BattleUpdate::UnitVisible& visibility) = 0;
    virtual void HandleBattleEnd(const BattleUpdate::BattleEnded& battleEnded) = 0;

    /// Called in every frame after the player has quit a battle that no server runs.
    virtual void HandleBattleQuit() = 0;
};

}  // namespace Taviolo

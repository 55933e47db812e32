#pragma once

// The squads that the server remembers for a player: the last one of each mode, and the library.

#include <algorithm>
#include <cstdint>

#include "sandbox/core/refusal.h"
#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The slots of the squad screen, in every mode.
inline constexpr int SQUAD_UNITS = 5;
inline constexpr int SQUAD_SPELLS = 2;

/// Calls out a leader who is not one of the squad's units: a squad without a leader names 0. The squad screen
/// sends no other, whatever its players have done to the squad since the leader was chosen.
template <class Ids>
void CheckLeader(const Ids& unitIds, uint64_t leaderUnitId) {
    CallOutUnless(
        leaderUnitId == 0 || std::find(unitIds.begin(), unitIds.end(), leaderUnitId) != unitIds.end(),
        BadRequest, "a leader who is not in the squad");
}

/// What a battle start's squad save names: the squad that has just been sent, under its game mode and slot.
/// Refuses ids that the player does not own or that repeat.
void KeepSquadSave(World& world, const BattleSquadSaveInfo& save,
                   const google::protobuf::RepeatedField<uint64_t>& unitIds,
                   const google::protobuf::RepeatedField<uint64_t>& spellIds, uint64_t leaderUnitId);

}  // namespace Taviolo::Sandbox

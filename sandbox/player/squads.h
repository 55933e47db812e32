#pragma once

// The squads that the server remembers for a player: the last one of each mode, and the library.

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The slots of the squad screen, in every mode.
inline constexpr int SQUAD_UNITS = 5;
inline constexpr int SQUAD_SPELLS = 2;

/// What a battle start's squad save names: the squad that has just been sent, under its game mode and slot.
/// Refuses ids that the player does not own or that repeat.
void KeepSquadSave(World& world, const BattleSquadSaveInfo& save,
                   const google::protobuf::RepeatedField<uint64_t>& unitIds,
                   const google::protobuf::RepeatedField<uint64_t>& spellIds, uint64_t leaderUnitId);

}  // namespace Taviolo::Sandbox

#pragma once

// The rules that hold for the player's record whatever the call.

#include <cstdint>
#include <string>
#include <string_view>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// A player id in the shape the game's ids take: eight capitals and digits, `prefix` and then `number`
/// padded with zeros, which a profile shows as two groups of four.
std::string SamplePlayerId(std::string_view prefix, uint64_t number);

/// A level 1 player with a first squad, a spell, some money and full energy.
void CreatePlayer(World& world);

/// Starts a new day if one has come, and generates the energy that is due.
void CatchUp(World& world);

/// Unlocks the features that the player's level has earned and adds up the collection's power, and pushes
/// what has changed.
void Settle(World& world);

/// Puts the player at that level, with the features that it earns unlocked at once rather than once the call
/// is over, for a call that goes on to use them. Pushes what has changed.
void PutAtLevel(World& world, uint64_t level);

/// For a feature whose requirement is not a level. Pushes the change.
void Unlock(World& world, Gamedata::LockableFeature feature);

/// Whether the player may use the feature, as the device judges it from the player's record: no feature at
/// all, or one that is unlocked and that the server has not switched off.
bool IsOpen(World& world, Gamedata::LockableFeature feature);
/// Refuses a call of a feature that is not open to the player as a client fault: the device offers no way
/// into a locked feature, and none into one that the server has told it is switched off.
void CallOutUnlessOpen(World& world, Gamedata::LockableFeature feature);

/// The limits of an energy at the player's level.
const Gamedata::PlayerLevelEnergyConstants& EnergyLimits(World& world,
                                                         const Gamedata::EnergyConstants& energy);

}  // namespace Taviolo::Sandbox

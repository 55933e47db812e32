#pragma once

// What the club dungeon shares with the club's other boards.

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The furthest floor of the dungeon that the player's club has reached, counted from 1 as players see them:
/// the player's own and those of the club mates, the last floor's number for a club that went past it.
uint64_t ClubsFurthestFloor(World& world);

/// A player who has just become a VIP has a VIP's bonus attempts at once: a day whose attempts were counted
/// before gains them.
void GiveTheDaysVipAttempts(World& world);

}  // namespace Taviolo::Sandbox

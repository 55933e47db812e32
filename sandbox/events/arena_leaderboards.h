#pragma once

#include <cstdint>
#include <vector>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The player's place, from 1, on the sample arena's board of this kind, as its standings show it; 0 where
/// they stand on none (the club board of a player outside a club).
int32_t ArenaPlace(World& world, LeaderboardChallengeType type);

/// The sample arena's global board, from its first place: the rivals and the player, by their points.
std::vector<PlayerLeaderboardEntry> ArenaGlobalBoard(World& world);

}  // namespace Taviolo::Sandbox

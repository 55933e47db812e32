#pragma once

// What the leaderboard challenges share with the rest of the sandbox.

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The points that the player has earned in a run of a challenge, on top of the standing that the run began
/// with.
int32_t ChallengePointsEarned(World& world, uint64_t definitionId, uint64_t startTime);

}  // namespace Taviolo::Sandbox

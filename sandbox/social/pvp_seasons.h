#pragma once

// What the ranked arena's seasons share with the rest of the sandbox.

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// Whether a season of the ranked arena runs now: from its start, and not yet in the break after its end.
bool IsArenaSeasonRunning(World& world);

/// When the ranked arena's week ends and its league pays the weekly reward: the next payout, as the arena's
/// rewards count down to it.
uint64_t ArenaWeekEnd(World& world);

}  // namespace Taviolo::Sandbox

#pragma once

// The tips that introduce the game's features, unlocked as the player reaches the level of each.

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// For a player who has played on: the introductions of every level count as given, so that none comes again.
void MarkIntroductionsGiven(World& world);

/// Whether the tip of this group is yet to be given: it waits to be shown, or the level that brings it is
/// still to come.
bool IsTipStillToGive(World& world, uint64_t groupId);

}  // namespace Taviolo::Sandbox

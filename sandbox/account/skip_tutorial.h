#pragma once

// Skipping the rest of the tutorial.

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// Whether the player has skipped the tutorial and the tip of this group is one that the skip passed over:
/// such a tip is not given afterwards, at whatever level it would have come.
bool IsPassedOverBySkip(World& world, uint64_t groupId);

}  // namespace Taviolo::Sandbox

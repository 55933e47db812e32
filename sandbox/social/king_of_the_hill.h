#pragma once

// What the hill shares with the rest of the sandbox.

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The rest between two attacks on the hill, begun now, as the player's attack a moment ago began it.
void StartTheHillsCooldown(World& world);

}  // namespace Taviolo::Sandbox

#pragma once

// What the hill shares with the rest of the sandbox.

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The rest between two attacks on the hill, begun now, as the player's attack a moment ago began it.
void StartTheHillsCooldown(World& world);

/// What the hill's band at `bandIndex` (0 at the top, in the game data's order) pays at the end of each day:
/// the bands' preview shows it, and the payout sends it to the inbox.
google::protobuf::RepeatedPtrField<ItemCount> KothDailyPayout(World& world, size_t bandIndex);

}  // namespace Taviolo::Sandbox

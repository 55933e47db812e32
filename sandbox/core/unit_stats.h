#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// Sets a unit's stats and power rating from its level, rarity, gear, stone and abilities, so that they agree
/// with what the client previews.
void WorkOutStats(const World& world, serverproto::Unit& unit);

}  // namespace Taviolo::Sandbox

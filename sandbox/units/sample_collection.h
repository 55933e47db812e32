#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// A player some way into the game, for the collection and the unit screens: eight of the twelve units
/// owned, at levels from 1 to the player's, with gear, a skin and shards; one more unit that can be unlocked
/// and one that is short of shards; training tonic and gold for three levels; one spell owned and one that
/// can be unlocked. The player's level is kept, and at least 10.
void GiveSampleCollection(World& world);

}  // namespace Taviolo::Sandbox

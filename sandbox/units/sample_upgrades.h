#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// A player at level 30 for the upgrade screens. The first unit is at gear tier 2 with five slots filled and
/// the charm's parts in the bag, and its abilities at level 2, with the pages for one more; the second has a
/// locked ability. Of the spells, one is owned at its last level, one at level 2 with runes for the next,
/// and one can be unlocked. Two of the stones are owned and two can be crafted, and the stone screen is open.
void GiveSampleUpgrades(World& world);

}  // namespace Taviolo::Sandbox

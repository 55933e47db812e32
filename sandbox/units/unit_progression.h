#pragma once

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The highest level a unit of the player may stand at: neither the player's level nor the training table's
/// last level may be passed, by training or by a boost.
uint64_t HighestUnitLevel(World& world);

}  // namespace Taviolo::Sandbox

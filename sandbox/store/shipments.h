#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The shipments as the player sees them now, bought offers marked.
ShipmentsResponse ShipmentsOf(World& world);
/// The shipments that can hold the item, and the live offers of it.
void AddShipments(World& world, uint64_t itemId, ItemFindResponse& response);

}  // namespace Taviolo::Sandbox

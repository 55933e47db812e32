#pragma once

#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The details popup of a store pack that a shipment sells asks for that shipment item to be bought.
struct DPurchaseShipmentStorePack {
    std::string ShipmentItemId{};
};

}  // namespace Taviolo

#pragma once

#include <vector>

#include "proto/store.pb.h"

namespace Serverproto {

using namespace serverproto;

/// What buying every remaining offer of a shipment costs: one total for each currency, in the order in which
/// the currencies first appear. An offer without a cost adds nothing; a total stops at the largest count.
std::vector<ItemCount> GetTotalBuyAllCosts(const Shipment& shipment);

}  // namespace Serverproto

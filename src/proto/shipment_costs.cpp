#include "proto/shipment_costs.h"

#include <algorithm>

#include "engine/core/saturating.h"

namespace Serverproto {

std::vector<ItemCount> GetTotalBuyAllCosts(const Shipment& shipment) {
    std::vector<ItemCount> totals;
    for (const ShipmentItem& offer : shipment.items()) {
        // An offer without a price adds no total: a row of nothing in no currency would stand in the buy-all
        // confirmation and in the balance check.
        if (offer.purchased() || !offer.has_cost()) {
            continue;
        }
        const ItemCount& cost = offer.cost();
        auto total = std::ranges::find(totals, cost.item_id(), &ItemCount::item_id);
        if (total == totals.end()) {
            total = totals.emplace(totals.end());
            total->set_item_id(cost.item_id());
        }
        // A total too large to hold is the largest cost, which no balance meets.
        total->set_count(Engine::Saturating::Add<uint64_t>(total->count(), cost.count()));
    }
    return totals;
}

}  // namespace Serverproto

#include "proto/shipment_costs.h"

#include <algorithm>

namespace Serverproto {

std::vector<ItemCount> GetTotalBuyAllCosts(const Shipment& shipment) {
    std::vector<ItemCount> totals;
    for (const ShipmentItem& offer : shipment.items()) {
        if (offer.purchased() || !offer.has_cost()) {
            continue;
        }
        const ItemCount& cost = offer.cost();
        auto total = std::ranges::find(totals, cost.item_id(), &ItemCount::item_id);
        if (total == totals.end()) {
            total = totals.emplace(totals.end());
            total->set_item_id(cost.item_id());
        }
        total->set_count(total->count() + cost.count());
    }
    return totals;
}

}  // namespace Serverproto

/*
 * Tests the total price of buying what is left in a shipment, summed per currency. Offers are
 * added by hand, some already purchased, and the resulting list is compared in order.
 */
#include "proto/shipment_costs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace Serverproto {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The casts let tests pass plain int literals without comparing signed with unsigned.
MATCHER_P2(Costs, itemId, count, "") {
    return arg.item_id() == static_cast<uint64_t>(itemId) && arg.count() == static_cast<uint64_t>(count);
}

// Returns the offer inside the shipment, so a caller can chain set_purchased onto it.
ShipmentItem& AddOffer(Shipment& shipment, uint64_t currencyId, uint64_t price) {
    ShipmentItem& offer = *shipment.add_items();
    offer.mutable_cost()->set_item_id(currencyId);
    offer.mutable_cost()->set_count(price);
    return offer;
}

TEST(ShipmentCosts, TotalsTheRemainingOffersByCurrencyInOrderOfAppearance) {
    Shipment shipment;
    AddOffer(shipment, 30, 5);
    AddOffer(shipment, 20, 3).set_purchased(true);
    AddOffer(shipment, 10, 1);
    AddOffer(shipment, 30, 2);

    // Currency 30 comes first because it appeared first, with 5 + 2 = 7; currency 20 has only a
    // purchased offer and gets no entry.
    EXPECT_THAT(GetTotalBuyAllCosts(shipment), ElementsAre(Costs(30, 7), Costs(10, 1)));
}

TEST(ShipmentCosts, BoughtOffersAndOffersWithoutACostAddNothing) {
    Shipment shipment;
    AddOffer(shipment, 10, 5).set_purchased(true);
    shipment.add_items();

    EXPECT_THAT(GetTotalBuyAllCosts(shipment), IsEmpty());
}

TEST(ShipmentCosts, ATotalTooLargeToHoldIsTheLargestCostNotAWrappedSmallOne) {
    Shipment shipment;
    AddOffer(shipment, 30, uint64_t{1} << 63);
    AddOffer(shipment, 30, uint64_t{1} << 63);
    AddOffer(shipment, 10, std::numeric_limits<uint64_t>::max());
    AddOffer(shipment, 10, 1);

    // Both sums reach 2^64, which would wrap to 0 in 64 bits.
    const uint64_t most = std::numeric_limits<uint64_t>::max();
    EXPECT_THAT(GetTotalBuyAllCosts(shipment), ElementsAre(Costs(30, most), Costs(10, most)));
}

}  // namespace
}  // namespace Serverproto

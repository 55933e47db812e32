// Up to six shipments of six offers each. The arena's can be refreshed for gems and sells a store pack; the
// tower's has an offer for VIP players only, sells a piece of gear and can be bought whole; the hill's turns
// over every few minutes; the club's stays locked for a player without a club; the festival's runs for a few
// days from the player's first look, and is gone after that, last of the row so that no tab moves when it
// goes; the raid's, which the raid hub opens, and the others turn over with each new day. Bought offers are
// remembered until the shipment turns over.

#include "sandbox/store/shipments.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

// Builds the shipments afresh from the world's numbers on each call, keeping no offer list between
// calls. What persists is a refresh count per shipment, a count of days, the festival's end and a
// mark for each offer bought. RotationOf turns these and the clock into a rotation number,
// OffersOf turns that into goods, and the rotation also goes into the offer ids, so a turnover
// leaves the old marks behind without clearing them. The handlers build a copy through
// ShipmentsOf, check it and write their changes to the world, so a copy made before a refresh is
// out of date after it.
constexpr uint64_t CLUB_SHIPMENT = 32001;
constexpr uint64_t ARENA_SHIPMENT = 32002;
constexpr uint64_t TOWER_SHIPMENT = 32003;
constexpr uint64_t RAID_SHIPMENT = 32004;
constexpr uint64_t HILL_SHIPMENT = 32005;
constexpr uint64_t FESTIVAL_SHIPMENT = 32006;
constexpr uint64_t FESTIVAL_RUNS_S = 3 * 24 * 60 * 60;
constexpr const char* FESTIVAL_ENDS = "shipments.festival_ends";
constexpr uint64_t HILL_TURNOVER_S = 5 * 60;
constexpr uint64_t REFRESH_GEMS = 50;
// The id under which the store's supplies tab lists its smaller tonic supply. MakeShipment looks
// the pack up by it, so the two must stay equal.
constexpr uint64_t TONIC_SUPPLY_PACK = 31040;
constexpr uint64_t TRAINING_TONIC_ID = 42;
constexpr uint64_t ABILITY_PAGE_ID = 43;
constexpr uint64_t PVE_ENERGY_ID = 50;
constexpr uint64_t GRAND_ENERGY_ID = 51;
/// The gear of the first slot of the first tier, which every new unit still lacks.
constexpr uint64_t FIRST_BLADE = 411;
// MakeShipment indexes each list up to this number without checking its size, so each list in
// OffersOf needs at least this many entries.
constexpr int OFFERS = 6;

// The lists in OffersOf fill this by position, so a field added or moved here shifts the meaning
// of their values. The price is in gold, which MakeShipment sets as the currency.
struct Offer {
    uint64_t ItemId;
    uint64_t Count;
    uint64_t CostCount;
    bool OnSale = false;
    bool VipOnly = false;
    // When not zero, the offer sells this store item, and ItemId and Count are ignored.
    uint64_t StorePack = 0;
};

/// The shards of the collectable units, two to an offer list, turning with each rotation.
uint64_t ShardsAt(int64_t rotation, int slot) {
    constexpr uint64_t FIRST_SHARDS = 2001;
    constexpr uint64_t SHARD_KINDS = 12;
    // Each rotation moves a slot on by two kinds, so a slot meets six of the twelve and repeats
    // after six rotations. Rotation 3 and slot 7 give 13 % 12 = 1, which is 2002. The shipments
    // use different slot numbers so that their shards differ within one rotation number.
    return FIRST_SHARDS + static_cast<uint64_t>(rotation * 2 + slot) % SHARD_KINDS;
}

// Depends on nothing but its arguments, so AddShipments can ask for rotations other than the
// current one. A new shipment needs a case of its own here, or it sells the list at the end.
std::vector<Offer> OffersOf(uint64_t shipmentId, int64_t rotation) {
    switch (shipmentId) {
        case ARENA_SHIPMENT:
            return {{ShardsAt(rotation, 0), 5, 400},
                    {ShardsAt(rotation, 1), 5, 400, true},
                    {TRAINING_TONIC_ID, 20, 600},
                    {4001, 3, 900},
                    {0, 1, 1200, false, false, TONIC_SUPPLY_PACK},
                    {2, 30, 2500}};
        case TOWER_SHIPMENT:
            return {{ShardsAt(rotation, 2), 10, 800},
                    {ShardsAt(rotation, 3), 10, 800},
                    {TRAINING_TONIC_ID, 40, 1000},
                    {FIRST_BLADE, 1, 1500},
                    {ShardsAt(rotation, 4), 25, 3000, false, true},
                    {4001, 5, 1400}};
        case FESTIVAL_SHIPMENT:
            return {{ABILITY_PAGE_ID, 5, 800},
                    {ABILITY_PAGE_ID, 15, 2000, true},
                    {PVE_ENERGY_ID, 30, 600},
                    {GRAND_ENERGY_ID, 5, 900},
                    {2, 25, 3000},
                    {2, 60, 6000, true}};
        case HILL_SHIPMENT:
            return {{ShardsAt(rotation, 5), 5, 300},
                    {ShardsAt(rotation, 6), 5, 300},
                    {TRAINING_TONIC_ID, 10, 250},
                    {4001, 1, 500},
                    {4002, 1, 700},
                    {ShardsAt(rotation, 7), 8, 600, true}};
        case RAID_SHIPMENT:
            return {{ShardsAt(rotation, 11), 10, 600},
                    {ShardsAt(rotation, 12), 10, 600, true},
                    {ABILITY_PAGE_ID, 10, 900},
                    {TRAINING_TONIC_ID, 30, 800},
                    {4002, 2, 1300},
                    {ShardsAt(rotation, 13), 20, 2200}};
        // The club's shipment takes this list, as it has no case of its own.
        default:
            return {{ShardsAt(rotation, 8), 10, 500},
                    {ShardsAt(rotation, 9), 10, 500},
                    {TRAINING_TONIC_ID, 30, 700},
                    {4001, 4, 1000},
                    {4002, 2, 1200},
                    {ShardsAt(rotation, 10), 20, 2000}};
    }
}

// The number under this key counts refreshes. It is added to the rotation and not reset at a
// turnover, so a refreshed rotation is not met again the next day.
std::string RotationKey(uint64_t shipmentId) {
    return "shipments.rotation." + std::to_string(shipmentId);
}

/// The days that the player has begun since their first: the shipments that turn over with the day have done
/// so this often.
constexpr const char* DAYS_BEGUN = "shipments.days_begun";

// RotationOf takes one off this count, so counts of 0 and 1 both mean rotation 0, and a count of 2
// means rotation 1.
void CountTheDay(World& world) {
    ++world.Number(DAYS_BEGUN);
}
SANDBOX_ON(NewDay, CountTheDay);

/// A turnover by time for the hill, none for the festival, which runs out first, and one a day for the
/// others; refreshes add to each.
int64_t RotationOf(World& world, uint64_t shipmentId) {
    const int64_t refreshed = world.Number(RotationKey(shipmentId));
    if (shipmentId == HILL_SHIPMENT) {
        return refreshed + static_cast<int64_t>(world.Now() / HILL_TURNOVER_S);
    }
    // With no time in its rotation, the festival's offer ids stay the same for the whole run, and
    // so do its bought marks.
    if (shipmentId == FESTIVAL_SHIPMENT) {
        return refreshed;
    }
    return refreshed + std::max<int64_t>(world.Number(DAYS_BEGUN) - 1, 0);
}

// Gives the start of the next five-minute window for the hill, matching the division in
// RotationOf. At second 1000 the window is 3 and the reset is 4 * 300 = 1200, and at 1200 itself
// window 4 has begun.
uint64_t ResetOf(World& world, uint64_t shipmentId) {
    if (shipmentId == HILL_SHIPMENT) {
        return (world.Now() / HILL_TURNOVER_S + 1) * HILL_TURNOVER_S;
    }
    return world.DayEnd();
}

// The client sends this id back to buy. The arena's fourth offer in rotation 7 is "32002-7-3", and
// the same slot after a turnover has another id.
std::string OfferId(uint64_t shipmentId, int64_t rotation, int slot) {
    return std::to_string(shipmentId) + "-" + std::to_string(rotation) + "-" + std::to_string(slot);
}

std::string BoughtKey(const std::string& offerId) {
    return "shipments.bought." + offerId;
}

// Works out one shipment for this player at this moment. Locks, prices and bought marks are all
// set here, so Buy can rely on the message alone.
Shipment MakeShipment(World& world, uint64_t shipmentId, int64_t order) {
    Shipment shipment;
    shipment.set_def_id(shipmentId);
    shipment.set_sort_order(order);
    shipment.set_icon_asset("icons_store/shipment_" + std::to_string(shipmentId));
    shipment.set_reset_timestamp(ResetOf(world, shipmentId));
    const int64_t rotation = RotationOf(world, shipmentId);
    // Kept in a local because FindStoreItem returns a pointer into it.
    const StoreResponse store = StoreOf(world);
    const auto offers = OffersOf(shipmentId, rotation);
    for (int slot = 0; slot < OFFERS; ++slot) {
        const Offer& offer = offers[slot];
        ShipmentItem& item = *shipment.add_items();
        // The id must be set before the bought mark is read below, and the cost before the pack
        // copies it.
        item.set_id(OfferId(shipmentId, rotation, slot));
        item.mutable_cost()->set_item_id(world.GoldId());
        item.mutable_cost()->set_count(offer.CostCount);
        if (offer.StorePack != 0) {
            if (const StoreItem* pack = FindStoreItem(store, offer.StorePack)) {
                // The shipment sells the pack at its own price, which the pack's details then ask.
                StoreItem& sold = *item.mutable_store_item() = *pack;
                *sold.mutable_cost() = item.cost();
                // A store item can carry a second price, as the hero chest does in gold. Left in
                // place, it would stand beside the shipment's own.
                sold.clear_override_costs();
            }
        } else {
            item.mutable_item()->set_item_id(offer.ItemId);
            item.mutable_item()->set_count(offer.Count);
        }
        item.set_on_sale(offer.OnSale);
        // The lock is for this player: a standing that ends at this very second has already run
        // out. BuyAllShipmentItems tests the same limit.
        item.set_is_vip_locked(offer.VipOnly && world.Player().vip_expire_timestamp() <= world.Now());
        item.set_purchased(world.Number(BoughtKey(item.id())) > 0);
    }
    return shipment;
}

// Points into the given response, so the result lasts no longer than that. The festival is missing
// from the response once it has ended, and the result is then null, which callers pass to Found.
Shipment* FindShipment(ShipmentsResponse& shipments, uint64_t defId) {
    for (Shipment& shipment : *shipments.mutable_shipments()) {
        if (shipment.def_id() == defId) {
            return &shipment;
        }
    }
    return nullptr;
}

// Expects an offer from a freshly built response, since its locks and mark are read from the
// message and not from the world. All checks come before the first change to the inventory.
void Buy(World& world, Shipment& shipment, ShipmentItem& item, InventoryDelta* delta) {
    RefuseUnless(!shipment.is_locked() && !item.is_locked() && !item.is_vip_locked(), BadRequest, "locked");
    CallOutUnless(!item.purchased(), BadRequest, "bought already");
    Take(world, delta, item.cost().item_id(), static_cast<int64_t>(item.cost().count()));
    if (item.has_store_item()) {
        for (const ItemCountRange& range : item.store_item().item_counts()) {
            // A pack gives the least of each range, with no draw. The tonic supply's range is 10
            // to 10, so it brings 10 tonics for the arena's 1200 gold, where the supplies tab asks
            // 2000.
            Grant(world, delta, range.item_id(), range.count_min());
        }
    } else {
        Grant(world, delta, item.item().item_id(), static_cast<int64_t>(item.item().count()));
    }
    // The mark in the world is what later calls read. The one set on the item only keeps the
    // caller's copy in step.
    world.Number(BoughtKey(item.id())) = 1;
    item.set_purchased(true);
}

void Shipments(World& world, const ShipmentsRequest&, ShipmentsResponse& response) {
    response = ShipmentsOf(world);
}
SANDBOX_READ("shipments", Shipments);

// The request brings only an id, while the price and locks come from the response built here. An
// id from an earlier rotation matches nothing and ends in the refusal below.
void BuyShipmentItem(World& world, const BuyShipmentItemRequest& request, BuyShipmentItemResponse& response) {
    ShipmentsResponse shipments = ShipmentsOf(world);
    for (Shipment& shipment : *shipments.mutable_shipments()) {
        for (ShipmentItem& item : *shipment.mutable_items()) {
            if (item.id() == request.shipment_item_id()) {
                Buy(world, shipment, item, response.mutable_inventory_delta());
                return;
            }
        }
    }
    Refuse(NotFound, "no such offer");
}
SANDBOX_CHANGE("buy_shipment_item", BuyShipmentItem);

void BuyAllShipmentItems(World& world, const BuyAllShipmentItemsRequest& request,
                         BuyAllShipmentItemsResponse& response) {
    ShipmentsResponse shipments = ShipmentsOf(world);
    Shipment& shipment = Found(FindShipment(shipments, request.shipment_def_id()));
    // Only the tower sets this permission. The VIP check also means that its VIP offer is not
    // locked when Buy reaches it.
    RefuseUnless(shipment.allow_vip_buy_all() && world.Player().vip_expire_timestamp() > world.Now(),
                 BadRequest, "no VIP");
    // A shipment bought whole has nothing left to sell: another device may have bought the rest meanwhile.
    RefuseUnless(
        std::ranges::any_of(shipment.items(), [](const ShipmentItem& item) { return !item.purchased(); }),
        BadRequest, "nothing left to buy");
    for (ShipmentItem& item : *shipment.mutable_items()) {
        // Buy turns down an offer already bought, so those are passed over. Each of the others
        // costs its own price: an untouched tower comes to 800 + 800 + 1000 + 1500 + 3000 + 1400 =
        // 8500 gold.
        if (!item.purchased()) {
            Buy(world, shipment, item, response.mutable_inventory_delta());
        }
    }
}
SANDBOX_CHANGE("buy_all_shipment_items", BuyAllShipmentItems);

void RefreshShipment(World& world, const RefreshShipmentRequest& request, RefreshShipmentResponse& response) {
    ShipmentsResponse shipments = ShipmentsOf(world);
    const Shipment& shipment = Found(FindShipment(shipments, request.shipment_def_id()));
    RefuseUnless(shipment.allow_refresh() && !shipment.is_locked(), BadRequest, "cannot refresh");
    // The club's support stands in for the price, so no gems are taken on that path.
    if (!request.use_free_club_support()) {
        Take(world, response.mutable_inventory_delta(), shipment.refresh_cost().item_id(),
             static_cast<int64_t>(shipment.refresh_cost().count()));
    } else {
        ClaimOwnSupport(world, CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH);
    }
    // One step on gives new offer ids, so everything in the shipment can be bought again, and the
    // shards move on by two kinds.
    ++world.Number(RotationKey(shipment.def_id()));
    // The first response still holds the old rotation, so the reply needs a second one built after
    // the count has changed.
    ShipmentsResponse refreshed = ShipmentsOf(world);
    *response.mutable_refreshed_shipment() = Found(FindShipment(refreshed, request.shipment_def_id()));
}
SANDBOX_CHANGE("refresh_shipment", RefreshShipment);

}  // namespace

// Can write to the world even for a plain read, as the first call fixes the festival's end.
ShipmentsResponse ShipmentsOf(World& world) {
    ShipmentsResponse response;
    Shipment& arena = *response.add_shipments() = MakeShipment(world, ARENA_SHIPMENT, 1);
    arena.set_allow_refresh(true);
    arena.mutable_refresh_cost()->set_item_id(world.GemsId());
    arena.mutable_refresh_cost()->set_count(REFRESH_GEMS);
    Shipment& tower = *response.add_shipments() = MakeShipment(world, TOWER_SHIPMENT, 2);
    tower.set_allow_vip_buy_all(true);
    *response.add_shipments() = MakeShipment(world, HILL_SHIPMENT, 3);
    Shipment& club = *response.add_shipments() = MakeShipment(world, CLUB_SHIPMENT, 4);
    // A locked shipment is still filled with its offers. Buy refuses them, and AddShipments leaves
    // the shipment out.
    if (world.Player().club_role() == INVALID_ROLE) {
        club.set_is_locked(true);
        club.set_locked_key("SHIPMENT_LOCKED_CLUB");
    }
    *response.add_shipments() = MakeShipment(world, RAID_SHIPMENT, 5);
    int64_t& festivalEnds = world.Number(FESTIVAL_ENDS);
    // Zero means that the player has not looked yet. A first look at second 1,000,000 sets the end
    // to 1,259,200, and at that second the festival is gone. The number stays set afterwards, so
    // the festival does not start again.
    if (festivalEnds == 0) {
        const World::Beforehand beforehand(world);
        festivalEnds = static_cast<int64_t>(world.Now() + FESTIVAL_RUNS_S);
    }
    if (world.Now() < static_cast<uint64_t>(festivalEnds)) {
        Shipment& festival = *response.add_shipments() = MakeShipment(world, FESTIVAL_SHIPMENT, 6);
        festival.set_occasion_expire_timestamp(static_cast<uint64_t>(festivalEnds));
        // It runs out before it would turn over: it is never restocked.
        festival.set_reset_timestamp(static_cast<uint64_t>(festivalEnds));
    }
    response.set_shipment_reset_timestamp(world.DayEnd());
    return response;
}

// Answers two questions for each unlocked shipment: whether some rotation can bring the item, and
// whether an unbought offer has it now. The contents of a store pack count for neither.
void AddShipments(World& world, uint64_t itemId, ItemFindResponse& response) {
    const ShipmentsResponse shipments = ShipmentsOf(world);
    for (const Shipment& shipment : shipments.shipments()) {
        if (shipment.is_locked()) {
            continue;
        }
        bool canHold = false;
        // Shards repeat after six rotations and the other goods do not change, so rotations 0 to 5
        // cover whatever the shipment can hold. A change to the number of shard kinds or to the
        // step in ShardsAt changes this bound too.
        for (int64_t rotation = 0; rotation < 6 && !canHold; ++rotation) {
            for (const Offer& offer : OffersOf(shipment.def_id(), rotation)) {
                canHold = canHold || offer.ItemId == itemId;
            }
        }
        if (canHold) {
            response.add_shipment_def_ids(shipment.def_id());
        }
        for (const ShipmentItem& item : shipment.items()) {
            if (!item.has_item() || item.item().item_id() != itemId || item.purchased()) {
                continue;
            }
            // Filled together with the list of live offers below, one entry each, so both keep the
            // same length and order.
            response.add_active_shipment_def_ids(shipment.def_id());
            ItemFindShipment& live = *response.add_active_shipments();
            live.set_id(item.id());
            live.set_shipment_id(shipment.def_id());
            live.set_item_def_id(itemId);
            live.set_item_count(item.item().count());
            live.set_cost_def_id(item.cost().item_id());
            live.set_cost_count(item.cost().count());
            live.set_on_sale(item.on_sale());
            // True only while the lock holds for this player, so a VIP gets false for the tower's
            // VIP offer.
            live.set_vip_only(item.is_vip_locked());
            live.set_is_locked(item.is_locked());
            live.set_locked_key(item.locked_key());
            // One live offer per shipment is enough, the first unbought in slot order. For ability
            // pages the festival shows the 5 for 800, and the 15 for 2000 once those are bought.
            break;
        }
    }
}

SANDBOX_FEATURE(Shipments, "shipments", "buy_shipment_item", "buy_all_shipment_items", "refresh_shipment");

}  // namespace Taviolo::Sandbox

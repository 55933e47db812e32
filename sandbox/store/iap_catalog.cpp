#include "sandbox/store/iap_catalog.h"
#include "sandbox/store/stamp_card.h"

#include <cmath>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

/// Kept in cents, so that many purchases add up exactly.
constexpr const char* TOTAL_SPEND_CENTS = "store.total_spend_cents";
constexpr double CENTS_PER_DOLLAR = 100.0;

void Spend(World& world, const IapProduct& product) {
    world.Number(TOTAL_SPEND_CENTS) += std::llround(product.PriceUsd * CENTS_PER_DOLLAR);
}

void IapCatalog(World&, const IapCatalogRequest&, IapCatalogResponse& response) {
    for (const IapProduct& product : IAP_PRODUCTS) {
        IapCatalogEntry& entry = *response.add_products();
        entry.set_product_id(product.Id);
        entry.set_price_usd(static_cast<float>(product.PriceUsd));
    }
}
SANDBOX_READ("iap_catalog", IapCatalog);

/// Bought for a friend: the friend receives it, and the buyer's inventory does not change. A gift is bought
/// once; its own transaction may come again, as one that the phone's store restores. A transaction that was
/// granted already is not granted again.
void BuyForAFriend(World& world, const IapProduct& product, const BuyStoreItemRequest& request,
                   BuyStoreItemResponse& response, bool isGranted) {
    const std::string gift = FriendGiftRecord(request.gift_id());
    CallOutUnless(world.HasRecord(gift), BadRequest, "a gift that was never chosen");
    const FriendGiftSelectRequest& chosen = world.Record<FriendGiftSelectRequest>(gift);
    CallOutUnless(chosen.product_id() == request.iap_product_id(), BadRequest, "a gift of another product");
    const std::string bought = gift + ".bought";
    if (world.HasRecord(bought)) {
        CallOutUnless(
            world.Record<BuyStoreItemRequest>(bought).iap_transaction_id() == request.iap_transaction_id(),
            BadRequest, "a gift bought already");
    } else if (!isGranted) {
        world.Keep<BuyStoreItemRequest>(bought) = request;
        Spend(world, product);
    }
    response.set_is_a_friend_gift(true);
    response.set_gifted_friend_id(chosen.receiver_id());
}

/// A transaction that comes again succeeds, so that the client can consume it, but is granted only once,
/// whether it came first as a gift or as the buyer's own.
void BuyForRealMoney(World& world, const BuyStoreItemRequest& request, BuyStoreItemResponse& response) {
    const auto* product = std::ranges::find(IAP_PRODUCTS, request.iap_product_id(), &IapProduct::Id);
    CallOutUnless(product != std::end(IAP_PRODUCTS) &&
                      request.iap_validation_request_body() == ProofOf(request.iap_transaction_id()),
                  BadRequest, "no such product, or a receipt that does not prove it");
    const bool isGranted = world.Number("store.granted." + request.iap_transaction_id())++ > 0;
    if (!request.gift_id().empty()) {
        BuyForAFriend(world, *product, request, response, isGranted);
        return;
    }
    if (!isGranted) {
        Grant(world, response.mutable_inventory_delta(), world.GemsId(), product->Gems);
        Spend(world, *product);
    }
}

/// Paid in the currency that the player chose among the offer's prices, or for nothing when the offer is free
/// or pays for a video.
void BuyInGame(World& world, const BuyStoreItemRequest& request, BuyStoreItemResponse& response) {
    const StoreResponse store = StoreOf(world);
    const StoreItem& item = Found(FindStoreItem(store, request.store_item_id()));
    CallOutUnless(!item.is_item_locked() && item.iap_product_id_android().empty(), BadRequest,
                  "locked, or sold for money");
    const PurchaseLimits& limits = item.purchase_limits();
    RefuseUnless(limits.limit_elapsed_timestamp() <= world.Now(), BadRequest, "on cooldown");
    RefuseUnless(IsStoreChestOpen(world, item), BadRequest, "a chest filled already today");
    if (!item.is_free() && item.kelvo_sdk_video_ad_type() == 0) {
        const auto chosen =
            std::ranges::find(item.override_costs(), request.cost_item_id(), &ItemCount::item_id);
        const ItemCount& price = chosen != item.override_costs().end() ? *chosen : item.cost();
        Take(world, response.mutable_inventory_delta(), price.item_id(), static_cast<int64_t>(price.count()));
    }
    GrantStoreItem(world, item, response);
    // A free offer taken runs into its limit: the answer says when the next free offer comes.
    if (item.is_free()) {
        response.set_next_free_store_item_timestamp(NextFreeItemTime(StoreOf(world), world.Now()));
    }
    if (item.has_gifts() && world.Player().club_role() != INVALID_ROLE) {
        PoolRaidTickets(world, response.mutable_inventory_delta(), CLUB_FEAST_RAID_TICKETS);
    }
    if (request.is_stamps_feature_enabled()) {
        AwardStamps(world, item, response);
    }
    EarnSpecialOffers(world);
}

void BuyStoreItem(World& world, const BuyStoreItemRequest& request, BuyStoreItemResponse& response) {
    if (request.iap_product_id().empty()) {
        // Only the store's screens sell for gold and gems. A purchase paid for in the phone's store is
        // granted whenever it is handed over, whatever is closed by then.
        CallOutUnlessOpen(world, Gamedata::LockableFeature::Store);
        BuyInGame(world, request, response);
    } else {
        BuyForRealMoney(world, request, response);
    }
    // Every answer tells the whole spend, an answer to a purchase in gold too: the client takes it as it is.
    response.set_total_spend(TotalSpendUsd(world));
}
SANDBOX_CHANGE("buy_store_item", BuyStoreItem);

/// A backend offer's item, bought without the store screen: by the store's own rules, at its first price.
void BuyStoreItemDirect(World& world, const BuyStoreItemDirectRequest& request,
                        BuyStoreItemDirectResponse& response) {
    BuyStoreItemRequest purchase;
    purchase.set_store_item_id(request.store_item_id());
    BuyStoreItemResponse bought;
    BuyInGame(world, purchase, bought);
    response.mutable_inventory_delta()->Swap(bought.mutable_inventory_delta());
}
SANDBOX_CHANGE("buy_store_item_direct", BuyStoreItemDirect);

}  // namespace

float TotalSpendUsd(World& world) {
    return static_cast<float>(static_cast<double>(world.Number(TOTAL_SPEND_CENTS)) / CENTS_PER_DOLLAR);
}

}  // namespace Taviolo::Sandbox

/*
 * Reads the server's store messages to tell how a purchase limit stands, which product id applies,
 * which sizes can be shown and what stamps grant. The functions keep no state, but the limit
 * checks measure against the synced clock, so the same offer can answer differently a moment
 * later. Both product id lookups share one platform rule, and the stamp grants depend on whether
 * the card is full.
 */
#include "store/model/store_extensions.h"

#include "engine/device/application.h"
#include "framework/time/chronos.h"

namespace Taviolo::StoreExtensions {

namespace {

// Positive while the limit lies ahead, negative once it has passed. The fraction is kept, and the
// two callers treat it differently.
double SecondsLeft(const Serverproto::PurchaseLimits& purchaseLimits) {
    const DateTime elapses = Chronos::FromServerTimestampS(purchaseLimits.limit_elapsed_timestamp());
    return (elapses - Chronos::SyncedRealTimeUtc()).TotalSeconds();
}

std::string ForThisPlatform(const std::string& iosId, const std::string& androidId) {
    if (Application::Platform() == PlatformKind::Android) {
        return androidId;
    }
    // On iOS an empty id stays empty. A platform that is neither iOS nor Android prefers the iOS
    // id and falls back to the Android one.
    return Application::Platform() == PlatformKind::Ios || !iosId.empty() ? iosId : androidId;
}

}  // namespace

bool IsLimited(const Serverproto::PurchaseLimits& purchaseLimits) {
    return SecondsLeft(purchaseLimits) > PURCHASE_LIMIT_TIMER_BUFFER_S;
}

bool IsRecentlyExpired(const Serverproto::PurchaseLimits& purchaseLimits) {
    // The cast cuts toward zero, so 1.4 s after the limit gives -1 and matches, while 0.6 s gives
    // 0 and 2.0 s gives -2, which do not.
    return static_cast<int64_t>(SecondsLeft(purchaseLimits)) == -PURCHASE_LIMIT_TIMER_EXPIRY_WINDOW_S;
}

bool HasLayout(Serverproto::StoreItemSize size) {
    // Every size that the protocol names has a screen, the shipments' included; a server newer than the
    // client may send one that it does not.
    return size != Serverproto::INVALID_STORE_ITEM_SIZE && Serverproto::StoreItemSize_IsValid(size);
}

bool HasPopupLayout(const Serverproto::StoreItem& offer) {
    switch (offer.popup_item_size()) {
        case Serverproto::MEDIUM_STORE_ITEM_SIZE:
        case Serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE:
        case Serverproto::HYPER_DRIVE:
            return true;
        default:
            return false;
    }
}

std::string PlatformIapProductId(const Serverproto::StoreItem& storeItem) {
    return ForThisPlatform(storeItem.iap_product_id_ios(), storeItem.iap_product_id_android());
}

std::string DiscountedPlatformIapProductId(const Serverproto::StoreItem& storeItem) {
    const auto& originalPack = storeItem.original_pack_info();
    return ForThisPlatform(originalPack.iap_product_id_ios(), originalPack.iap_product_id_android());
}

bool FillsItsCard(const Serverproto::StoreStampRewardInfo& reward) {
    const auto& slots = reward.progress().stamped_slots();
    // A slot entry may be present yet unstamped, so the entries' types are counted, not the
    // entries: three entries with one invalid make 2 stamps, short of a total of 3.
    const auto stamped =
        std::ranges::count_if(slots, [](int type) { return type != Serverproto::STAMPTYPE_INVALID; });
    return stamped >= reward.progress().total_slots();
}

std::vector<Message<Serverproto::InventoryDelta>> StampGrants(
    const Message<Serverproto::StoreStampRewardInfo>& reward) {
    std::vector<Message<Serverproto::InventoryDelta>> grants;
    if (reward->has_slot_reward()) {
        grants.push_back(Share(reward->slot_reward()));
    }
    if (reward->has_cummulative_reward()) {
        grants.push_back(Share(reward->cummulative_reward()));
    }
    if (FillsItsCard(*reward) && reward->has_set_reward()) {
        grants.push_back(Share(reward->set_reward()));
    }
    return grants;
}

}  // namespace Taviolo::StoreExtensions

/*
 * Spreads the results of purchases, shipments, ad rewards and stamps through inventory changes and
 * dispatched actions. Both ways of buying a store item go through HandlePurchaseDelta, which adds
 * an action of its own to the inventory change. Shipments use HandleInventoryDelta directly and
 * then clear the item find cache.
 */
#include "net/services/store_service.h"

#include "events/model/daily_reward_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "player/model/player_actions.h"
#include "store/model/store_actions.h"

namespace Serverproto {

using namespace Taviolo;

void StoreService::BuyStoreItemServiceSuccess(const Message<BuyStoreItemResponse>& response, bool) {
    // A store without tabs counts as not sent, so listeners do not replace theirs with an empty
    // one.
    if (!response->refreshed_store().tabs().empty()) {
        _dispatchSystem->Dispatch(DStoreResponseAction{Share(response->refreshed_store())});
    }
    HandlePurchaseDelta(response->inventory_delta());
    // Zero is what protobuf gives for a number left unset, so it means there is no news here. The
    // same goes for daily_reward_id() below.
    if (response->next_free_store_item_timestamp() != 0) {
        _dispatchSystem->Dispatch(
            DNextFreeStoreItemTimeChangeAction{response->next_free_store_item_timestamp()});
    }
    // Goes out with no check, so a total of 0 is announced too.
    _dispatchSystem->Dispatch(DPlayerTotalSpendChangeAction::FromServer(response->total_spend()));
    if (response->daily_reward_id() != 0) {
        _dispatchSystem->Dispatch(DDailyRewardPurchasedAction{response->daily_reward_id()});
    }
    if (!response->store_stamp_rewards().empty()) {
        _dispatchSystem->Dispatch(DStampStatusAction{ShareAll(response->store_stamp_rewards())});
    }
    if (response->has_progression_info()) {
        _dispatchSystem->Dispatch(DHyperDriveRewards{Share(response->progression_info())});
    }
    ClearItemFindCache();
}

void StoreService::BuyShipmentItemServiceSuccess(const Message<BuyShipmentItemResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    ClearItemFindCache();
}

void StoreService::BuyAllShipmentItemsServiceSuccess(const Message<BuyAllShipmentItemsResponse>& response,
                                                     bool) {
    HandleInventoryDelta(response->inventory_delta());
    ClearItemFindCache();
}

void StoreService::RefreshShipmentServiceSuccess(const Message<RefreshShipmentResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    ClearItemFindCache();
}

void StoreService::StoreAdRewardServiceSuccess(const Message<StoreAdRewardResponse>& response, bool) {
    // Without validation neither the reward nor the count is passed on.
    if (response->validated()) {
        HandleInventoryDelta(response->inventory_delta());
        _dispatchSystem->Dispatch(DStoreAdRewardCountUpdated{response->daily_store_ad_reward_count()});
    }
}

void StoreService::BuyStoreItemDirectServiceSuccess(const Message<BuyStoreItemDirectResponse>& response,
                                                    bool) {
    HandlePurchaseDelta(response->inventory_delta());
}

void StoreService::StampStatusServiceSuccess(const Message<StampStatusResponse>& response, bool) {
    // The reply holds only progress, while the action takes a list of reward infos. A message with
    // nothing but the progress set is built around it, so listeners get the same action as after a
    // purchase.
    const auto reward = NewMessage<StoreStampRewardInfo>();
    // This protobuf setter stores the pointer it is given, with no copy and no arena check, so
    // mind the lifetime of the progress when changing this line.
    Adopt(*reward, &StoreStampRewardInfo::unsafe_arena_set_allocated_progress,
          Share(response->stamp_progress()));
    _dispatchSystem->Dispatch(DStampStatusAction{{reward}});
}

void StoreService::HandlePurchaseDelta(const InventoryDelta& delta) {
    // If Share gives null, the inventory is left alone and no purchase is announced.
    if (const Message<InventoryDelta> present = Share(delta)) {
        HandleInventoryDelta(delta);
        _dispatchSystem->Dispatch(DBuyStoreItemInventoryDeltaAction{present});
    }
}

}  // namespace Serverproto

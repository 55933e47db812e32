/*
 * Declares the reactions to store replies. The overrides are private and reached through
 * AStoreService, while HandlePurchaseDelta is a helper of this class and not an override.
 */
#pragma once

#include "net/stubs/store_service_stub.h"

namespace Serverproto {

/// The store, shipments and the stamp card. A purchase reaches the whole app before the buyer's callback.
class StoreService final : public AStoreService {
private:
    // Most parts of this reply are optional, and each of those is checked on its own, so one
    // purchase may dispatch several actions.
    void BuyStoreItemServiceSuccess(const Message<BuyStoreItemResponse>& response,
                                    bool isCachedResponse) override;
    void BuyShipmentItemServiceSuccess(const Message<BuyShipmentItemResponse>& response,
                                       bool isCachedResponse) override;
    void BuyAllShipmentItemsServiceSuccess(const Message<BuyAllShipmentItemsResponse>& response,
                                           bool isCachedResponse) override;
    void RefreshShipmentServiceSuccess(const Message<RefreshShipmentResponse>& response,
                                       bool isCachedResponse) override;
    void StoreAdRewardServiceSuccess(const Message<StoreAdRewardResponse>& response,
                                     bool isCachedResponse) override;
    void BuyStoreItemDirectServiceSuccess(const Message<BuyStoreItemDirectResponse>& response,
                                          bool isCachedResponse) override;
    // Wraps the progress in a list of one, to fit the action that purchases use as well.
    void StampStatusServiceSuccess(const Message<StampStatusResponse>& response,
                                   bool isCachedResponse) override;

    // Handles the delta first and then announces it as a purchase; a delta that Share turns into
    // null does neither.
    void HandlePurchaseDelta(const InventoryDelta& delta);
};

}  // namespace Serverproto

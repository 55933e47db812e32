#pragma once

#include <cstdint>
#include <string>

#include "app/model/time_sensitive_context.h"
#include "framework/popups/popup_controller.h"
#include "social/friends/model/friends_actions.h"

namespace Taviolo {

class StoreItemData;

/// The popup with the contents and the odds of one offer.
class StoreItemDetailsController final : public APopupController {
public:
    /// What an offer for oneself and one for a friend both name. The timestamp is the store domain's
    /// `LastStoreChangedTime`: the popup closes at once if the store has changed since.
    struct AOfferContext : TimeSensitiveContext {
        AOfferContext(Ref<StoreItemData> item, Ref<Object> storeActionOwnerIdentifier,
                      DateTime storeTimestamp, bool showPurchaseAgain = false, bool allowNavigateAway = true,
                      uint64_t findItemDefId = 0)
            : TimeSensitiveContext(storeTimestamp),
              Item(std::move(item)),
              StoreActionOwnerIdentifier(std::move(storeActionOwnerIdentifier)),
              ShowPurchaseAgain(showPurchaseAgain),
              AllowNavigateAway(allowNavigateAway),
              FindItemDefId(findItemDefId) {}

        Ref<StoreItemData> Item;
        /// The owner to which buy actions are addressed.
        Ref<Object> StoreActionOwnerIdentifier;
        bool ShowPurchaseAgain;
        bool AllowNavigateAway;
        /// An item to point at in the contents; 0 for none.
        uint64_t FindItemDefId;
    };

    struct StoreContext : AOfferContext {
        using AOfferContext::AOfferContext;
    };

    struct FriendGiftContext : AOfferContext {
        FriendGiftContext(Ref<StoreItemData> item, Ref<Object> storeActionOwnerIdentifier,
                          DPlayerListItemUtilityAction playerProfileData, DateTime storeTimestamp,
                          bool showPurchaseAgain = false, bool allowNavigateAway = true,
                          uint64_t findItemDefId = 0)
            : AOfferContext(std::move(item), std::move(storeActionOwnerIdentifier), storeTimestamp,
                            showPurchaseAgain, allowNavigateAway, findItemDefId),
              PlayerProfileData(std::move(playerProfileData)) {}

        /// The friend who gets the gift.
        DPlayerListItemUtilityAction PlayerProfileData;
    };

    struct ShipmentContext : ITransitionContext {
        ShipmentContext(Message<Serverproto::StoreItem> item, std::string shipmentItemId)
            : Item(std::move(item)), ShipmentItemId(std::move(shipmentItemId)) {}

        Message<Serverproto::StoreItem> Item;
        std::string ShipmentItemId;
    };
};

}  // namespace Taviolo

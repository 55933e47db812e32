#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

class StoreData;

/// The store screen. Its context says what to show or buy first; when that is not on offer, and with any
/// other context, the first tab opens.
class StoreGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        /// Reused while it is current.
        Ref<Taviolo::StoreData> StoreData;
        /// What the stamp card has yet to play.
        std::deque<Message<Serverproto::StoreStampRewardInfo>> StoreStampRewards;
    };

    struct DeepLinkToTabContext : Context {
        explicit DeepLinkToTabContext(uint64_t tabId) : TabId(tabId) {}

        uint64_t TabId;
    };

    /// Test for this before its base.
    struct PurchaseFirstItemOnTabContext : DeepLinkToTabContext {
        using DeepLinkToTabContext::DeepLinkToTabContext;
    };

    struct DeepLinkToItemContext : Context {
        explicit DeepLinkToItemContext(uint64_t itemId) : ItemId(itemId) {}

        uint64_t ItemId;
    };

    /// What a purchase for oneself and one for a friend both name.
    struct APurchaseContext : Context {
        APurchaseContext(uint64_t itemId, std::string telemetryItemLocation, uint64_t costItemId,
                         bool remainInStoreAfterPurchase)
            : ItemId(itemId),
              TelemetryItemLocation(std::move(telemetryItemLocation)),
              CostItemId(costItemId),
              RemainInStoreAfterPurchase(remainInStoreAfterPurchase) {}

        uint64_t ItemId;
        std::string TelemetryItemLocation;
        uint64_t CostItemId;
        bool RemainInStoreAfterPurchase;
    };

    struct PurchaseItemContext : APurchaseContext {
        using APurchaseContext::APurchaseContext;
    };

    struct PurchaseGiftItemContext : APurchaseContext {
        PurchaseGiftItemContext(uint64_t itemId, std::string telemetryItemLocation, uint64_t costItemId,
                                bool remainInStoreAfterPurchase, std::string receiver)
            : APurchaseContext(itemId, std::move(telemetryItemLocation), costItemId,
                               remainInStoreAfterPurchase),
              receiverId(std::move(receiver)) {}

        std::string receiverId;
    };

    /// Scrolls to the first item that is paid in that currency.
    struct NavigateToFirstStoreItemWithCostId : Context {
        explicit NavigateToFirstStoreItemWithCostId(uint64_t costItemId) : CostItemId(costItemId) {}

        uint64_t CostItemId;
    };

    /// Opens the daily rewards popup on the track that was bought.
    struct DailyRewardPurchasedContext : Context {
        explicit DailyRewardPurchasedContext(uint64_t rewardId) : RewardId(rewardId) {}

        uint64_t RewardId;
    };

    struct ShipmentContext : Context {
        explicit ShipmentContext(uint64_t shipmentDefId = 0, uint64_t itemId = 0, std::string shipmentId = {})
            : SelectedShipmentDefId(shipmentDefId),
              SelectedItemId(itemId),
              SelectedShipmentId(std::move(shipmentId)) {}

        uint64_t SelectedShipmentDefId;
        uint64_t SelectedItemId;
        std::string SelectedShipmentId;
    };
};

}  // namespace Taviolo

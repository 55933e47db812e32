#pragma once

#include <string>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "player/item_buy/inventory_item_buy_controller.h"
#include "proto/serverproto.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/model/shipment_actions.h"
#include "store/screen/store_game_state.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubServiceUtility;
class ClubUtil;
class DialogManager;
class GamedataDomainController;
class HudController;
class PlayerDomainController;
class ShipmentView;
class UnansweredCallGuard;

/// Runs the store's shipment tab, in place of the store controller: fetches the shipments, buys their offers
/// one at a time or all at once, refreshes them for a price or with the club's help, and reloads the tab
/// once a shipment has reset. It reads the selection of a `StoreGameState::ShipmentContext`.
class ShipmentController
    : public AFeatureController,
      public Handles<DShipmentViewAction, DShipmentItemAction, DInventoryItemBuyAction,
                     DPurchaseShipmentStorePack, DClubSupportRequestButtonAction, DShipmentViewVipAction> {
public:
    /// How long after its reset time a shipment counts as expired.
    static constexpr uint64_t SHIPMENT_RESET_DELAY_S = 3;

    void Initialize(const Ref<GameStateTransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    const Ref<ShipmentList>& Shipments() const { return _shipments; }

protected:
    Ref<GameStateTransitionContext> CreateContext() override;
    bool InternalHandleNewContext(const Ref<GameStateTransitionContext>& context) override;

private:
    void HandleDispatchAction(DShipmentViewAction action) override;
    void HandleDispatchAction(DShipmentItemAction action) override;
    void HandleDispatchAction(DInventoryItemBuyAction action) override;
    void HandleDispatchAction(DPurchaseShipmentStorePack action) override;
    void HandleDispatchAction(DClubSupportRequestButtonAction action) override;
    void HandleDispatchAction(DShipmentViewVipAction action) override;

    void RequestShipments(Action finished);
    /// After a buy or a refresh that had no answer.
    void ReadShipmentsAgain(const Callback<void(bool isRead)>& finished);
    void ShowShipmentsAsRead(const Serverproto::ShipmentsResponse& response);
    void Initialized(const Ref<GameStateTransitionContext>& context, const Action& completed);
    void ExpireShipments();
    void ReloadAllShipments();
    void UpdateHud(const Serverproto::Shipment& shipment);
    void PurchaseRefresh(const Message<Serverproto::Shipment>& shipment);
    void RefreshShipment(uint64_t defId, bool useFreeClubSupport, Action continuation);
    void PurchaseBuyAll(const Message<Serverproto::Shipment>& shipment);
    void BuyAllShipmentItems(uint64_t defId);
    void UpdatePurchasedAllItems(uint64_t defId);
    void ShowItemBuyPopup(const Message<Serverproto::ShipmentItem>& item);
    void PurchaseShipmentItem(const std::string& shipmentItemId, bool usePackOpening);
    void UpdatePurchasedItem(const std::string& shipmentItemId);
    void SendBuyShipmentItemTelemetry(const std::string& shipmentItemId,
                                      const Serverproto::BuyShipmentItemResponse& response);
    void ShowItemConversions(const Serverproto::InventoryDelta& delta);
    void ShowVipUpsell();

    Inject<Serverproto::StoreService> _storeService{this};
    Inject<PlayerDomainController> _playerDomainController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<HudController> _hudController{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<ClubUtil> _clubUtil{this};

    Ref<ShipmentView> _shipmentView;
    Ref<ShipmentList> _shipments;
    bool _isExpired = false;
    bool _isInitialized = false;
    Ref<StoreGameState::ShipmentContext> _context;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

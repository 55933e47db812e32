#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/model/time_sensitive_context.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/popups/popup_controller.h"
#include "social/friends/model/friends_actions.h"
#include "store/details/store_item_details_actions.h"
#include "store/model/store_data.h"
#include "units/model/card_list_actions.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class StoreDomainController;
class StoreItemData;
class StoreItemDetailsView;
class UnitRoleDetailController;
class UnitStatsDescriptionController;

/// The popup with the contents and the odds of one offer: it asks the server what the offer holds, shows it,
/// and turns its buy button into the purchase of whoever opened it.
class StoreItemDetailsController final
    : public APopupController,
      public Handles<DStoreItemDetailsViewAction, DUnitListItemAction, UnitUpgradePreViewAction,
                     DStoreItemOddsPopupGrantAction> {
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

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    // The rules by which a chance, in per cent, is written.

    static bool ShouldDisplayLowPercent(float percentChance);
    static bool ShouldDisplayHighPercent(float percentChance);
    static bool ShouldDisplayHundredths(float percentChance);

    /// What the reply made of the offer; null until it has arrived.
    const std::optional<StoreItemDetail>& Details() const { return _details; }

private:
    void HandleDispatchAction(DStoreItemDetailsViewAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(UnitUpgradePreViewAction action) override;
    void HandleDispatchAction(DStoreItemOddsPopupGrantAction action) override;

    void LoadDetailsView(Action finished);
    void RequestStoreItemDetails(Action finished);
    void ParseResponse(const Serverproto::StoreItemResponse& response);
    void ExecuteInitJob(const Ref<AOfferContext>& offer, bool showAvatar, Action completed);
    void ExecuteShipmentInitJob(const Ref<ShipmentContext>& shipment, Action completed);
    void StartJobs(Action finished);
    void SetLogMetadata(uint64_t storeItemId);
    void ShowItemLockedMsg(uint64_t storeItemId);
    void FailInitialization(const Action& completed);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<UnitStatsDescriptionController> _statsDescriptionController{this};
    Inject<UnitRoleDetailController> _roleDetailController{this};

    Ref<StoreItemDetailsView> _detailsView;
    std::optional<StoreItemDetail> _details;
    /// The code with which the item's details were refused, or went unanswered.
    std::optional<int64_t> _detailsFailure;
    Ref<ITransitionContext> _context;
    bool _isGrantOptionsActive = false;
    Message<Serverproto::StoreItemGrant> _selectedGrant;
    std::optional<DPlayerListItemUtilityAction> _playerProfileData;
};

}  // namespace Taviolo

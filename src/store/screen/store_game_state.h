#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SyncJobExecutor;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class ContextualMessageController;
class GamedataDomainController;
class HudController;
class KelvoSdkController;
class PlayerDomainController;
class StoreData;
class StoreDomainController;
class StoreTabData;
class StoreTabView;
struct DStampCardStandsOpenAction;
struct DStoreTabHeaderChange;
struct DStoreUiTabAction;

/// The shipment screen asks for another heading.
struct DStoreTabHeaderChange {
    std::string HeaderText{};
};

/// The store's shelves are to be read from the server again and shown, as after a purchase whose answer
/// never came. `Finished` hears whether they were.
struct DStoreReadAgainAction {
    Callback<void(bool isRead)> Finished{};
};

/// The store screen. Its context says what to show or buy first; when that is not on offer, and with any
/// other context, the first tab opens.
class StoreGameState : public AGameState,
                       public Handles<DStoreUiTabAction, DStoreTabHeaderChange, DStoreReadAgainAction,
                                      DStampCardStandsOpenAction> {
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

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;
    bool CanBeNavigatedBackInto() const override;
    /// Tells the store domain of a store that was loaded.
    void PropogateStoreChange(const Message<Serverproto::StoreResponse>& response);

private:
    using Completion = Action;

    void HandleDispatchAction(DStoreUiTabAction action) override;
    void HandleDispatchAction(DStoreTabHeaderChange action) override;
    void HandleDispatchAction(DStampCardStandsOpenAction action) override;
    void HandleDispatchAction(DStoreReadAgainAction action) override;

    void LoadStore(Action finished);
    void StoreLoaded(const Message<Serverproto::StoreResponse>& response, const Action& finished);
    void LoadTabView(Action finished);
    void LoadForTab(const Ref<StoreTabData>& tab, Completion completion);
    void UpdateHud(const Ref<StoreTabData>& selectedTab);
    void NavigateToInitialViewForContext();
    /// Shows the tab in the top bar, the tab bar and the store view.
    void ShowTab(const Ref<StoreTabData>& tab);
    void InitPurchase(uint64_t itemId, const Ref<StoreTabData>& fallbackTab, const Action& purchase);
    bool GetShouldRestockForExpiredPurchaseLimits();
    void RestockShelves();
    void Restocked(const Ref<class StoreController>& storeController);
    Ref<class StoreController> RunningStoreController() const;

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<HudController> _hudController{this};
    Inject<StoreDomainController> _storeDc{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ContextualMessageController> _contextualMessageController{this};
    Inject<LocalizationManager> _lm{this};

    Ref<Context> _context;
    Ref<StoreTabView> _tabView;
    Ref<SyncJobExecutor> _restockShelvesJobExecutor;
    /// Holds the player's taps while the restocked shelves load, whatever opens meanwhile.
    ScrimHold _restockScrim;
    std::map<uint64_t, bool> _itemPurchaseLimitedStates;
};

}  // namespace Taviolo

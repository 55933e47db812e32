#pragma once

#include <optional>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/kelvo_sdk_controller.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class SystemDialogManager;
class UnansweredCallGuard;

/// Purchases for real money. The platform's store takes the money and the game server grants the goods. A
/// purchase is consumed only once it has been granted; until then it is sent again and again.
class SdkPurchases final : public Object, public Loggable<LogCategory::KelvoSdk> {
public:
    using Product = Plosk::ZarvoIAP::InAppPurchaseProduct;
    using PurchaseEvent = Plosk::ZarvoIAP::PurchaseEvent;

    static constexpr double PENDING_IAP_RESTORE_DURATION_S = 30.0;
    static constexpr double QUERY_PRODUCTS_TIMEOUT_S = 15.0;
    /// The products whose purchase is a milestone for attribution.
    static constexpr const char* GEM_PACK_20_DOLLAR_PRODUCT_ID = "taviolo.gems.20";
    static constexpr const char* STARTER_PACK_5_DOLLAR_PRODUCT_ID = "taviolo.starter.5";

    void Initialize();
    void Shutdown();
    void TickUpdate();

    void RequestIapCatalog(Action finished);
    void QueryIapProducts(std::set<std::string> productsToQuery, Action finished);
    IapProductValidity GetProductValidity(const std::string& productId) const;
    const Product* GetIapProduct(const std::string& productId) const;
    bool RequestIapPurchase(const std::string& productId, const std::string& giftId);
    bool HasPendingIapPurchases() const { return !_pendingIapRestores.empty(); }
    bool HadErrorQueryingIap() const { return _hadErrorQueryingIap; }
    const std::string& PendingIapGiftId() const { return _pendingIapGiftId; }

private:
    using State = DKelvoSdkPurchaseResponseAction::State;

    void CatalogFailed();
    /// Notes the prices of those that the catalogue lists, and gives their ids.
    std::vector<std::string> TakeFromCatalog(const std::set<std::string>& productIds);
    void QueryEventReceived(const Plosk::ZarvoIAP::QueryEvent& evt);
    /// Tells the caller of the query under way, and then queries what was asked for meanwhile.
    void EndQuery();
    void PurchaseEventReceived(const PurchaseEvent& evt);
    void RequestIapItemsFromServer(const PurchaseEvent& evt, bool deferred);
    void Granted(const PurchaseEvent& evt, const Message<Serverproto::BuyStoreItemResponse>& response);
    void GrantFailed(const PurchaseEvent& evt, bool deferred, int64_t code);
    /// Tells the store that the goods are delivered, and marketing what they cost.
    void Consume(const PurchaseEvent& evt);
    void SettleGrantsAwaitingPrice();
    /// What the catalogue says the product costs in US dollars; 0 for one that it does not list.
    float CatalogPriceOf(const std::string& productId) const;
    Plosk::Decimal UsdPriceOf(const std::string& productId) const;
    void LogMilestones(const std::string& productId);
    void ForgetGiftUnlessPending();
    /// Notes the gift for a friend whose purchase is under way, also for the next start; an empty id forgets
    /// it.
    void KeepGift(const std::string& giftId, const std::string& productId);
    /// The gift noted at an earlier start, when none is known yet.
    void TakeKeptGift();
    /// Whether the purchase of that product is the gift for a friend under way or waiting.
    bool IsTheGift(const std::string& productId) const;
    void Alert(const char* textKey);
    void Respond(const std::string& productId, State state);
    bool IsShutdown() const { return _controller->IsShutdown(); }

    Inject<KelvoSdkController> _controller{this};
    Inject<SdkMarketing> _marketing{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<SystemDialogManager> _systemDialog{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<AccountPrefs> _accountPrefs{this};

    Message<Serverproto::IapCatalogResponse> _iapCatalogResponse;
    bool _isRequestingCatalog = false;
    /// Granted while the catalogue that names their price was on its way: consumed once it has come.
    std::vector<PurchaseEvent> _grantsAwaitingPrice;
    std::map<std::string, Product> _iapProductLookup;
    std::map<std::string, float> _iapUsdPriceLookup;
    Action _queryProductsFinishedCallback;
    /// The products asked for while a query was under way, and their callers: queried once it has ended.
    std::set<std::string> _productsToQueryNext;
    std::vector<Action> _queryNextFinished;
    /// In seconds since the app started, as every wait here: a date set on the phone would end it at once, or
    /// hold it back for as long as the date was set back. None while no query waits.
    std::optional<float> _queryProductsTimeout;
    bool _hadErrorQueryingIap = false;

    /// A purchase is named by its product and its transaction: the phone's store may hold two purchases of
    /// one product, and each waits for its own grant.
    using PurchaseKey = std::pair<std::string, std::string>;
    struct PurchaseKeyHash {
        size_t operator()(const PurchaseKey& key) const;
    };
    static PurchaseKey KeyOf(const PurchaseEvent& evt) { return {evt.ProductId, evt.TransactionId}; }

    OrderedMap<PurchaseKey, PurchaseEvent, PurchaseKeyHash> _pendingIapRestores;
    /// None while no grant waits to be asked for again.
    std::optional<float> _nextPendingIapRestoreAttemptTime;
    std::string _pendingIapGiftId;
    /// The product that the gift id is for: the grant of any other product is the buyer's own, and leaves
    /// the gift waiting for its friend.
    std::string _pendingIapGiftProductId;
    /// The transactions whose grant has been asked for and not yet answered.
    std::set<std::string> _grantsUnderWay;
    /// A grant whose answer never came may have been made: the player's record is read again, while the
    /// purchase stays pending and is sent again until it is answered.
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo

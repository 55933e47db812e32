#include "sdk/revenue/sdk_purchases.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/store_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/revenue/sdk_marketing.h"

namespace Taviolo {

using Plosk::Revenue::KelvoSDK;

size_t SdkPurchases::PurchaseKeyHash::operator()(const PurchaseKey& key) const {
    const std::hash<std::string> hash;
    return hash(key.first) ^ (hash(key.second) * 31);
}

void SdkPurchases::Initialize() {
    KelvoSDK::Instance().ZarvoIAP->PurchaseEventReceived.Add(
        {Weak{this}, &SdkPurchases::PurchaseEventReceived});
    KelvoSDK::Instance().ZarvoIAP->QueryEventReceived.Add({Weak{this}, &SdkPurchases::QueryEventReceived});
    _guard = Scope().Instantiate<UnansweredCallGuard>();
}

void SdkPurchases::Shutdown() {
    if (_guard) {
        _guard->Shutdown();
    }
    _queryProductsFinishedCallback = nullptr;
    // Their catalogue's answer will reach nobody now: they are settled at the price known.
    _isRequestingCatalog = false;
    SettleGrantsAwaitingPrice();
    _productsToQueryNext.clear();
    _queryNextFinished.clear();
    _grantsUnderWay.clear();
    _iapProductLookup.clear();
    _iapUsdPriceLookup.clear();
}

void SdkPurchases::TickUpdate() {
    const float now = Chronos::RealtimeSinceStartup();
    if (_nextPendingIapRestoreAttemptTime && now >= *_nextPendingIapRestoreAttemptTime) {
        _nextPendingIapRestoreAttemptTime.reset();
        for (const PurchaseEvent& evt : _pendingIapRestores.Values()) {
            RequestIapItemsFromServer(evt, true);
        }
    }
    if (_queryProductsTimeout && now > *_queryProductsTimeout) {
        _queryProductsTimeout.reset();
        // Products asked for once are not asked for again until the catalogue is: given up unanswered, they
        // would stay unknown, and unsold, for the rest of the session. The store asks on its way in.
        if (_queryProductsFinishedCallback) {
            LogWarning("The platform left the product query unanswered");
            _hadErrorQueryingIap = true;
        }
        EndQuery();
    }
}

void SdkPurchases::RequestIapCatalog(Action finished) {
    _iapProductLookup.clear();
    _iapUsdPriceLookup.clear();
    _iapCatalogResponse = nullptr;
    _isRequestingCatalog = true;
    const auto keep = [this](const Message<Serverproto::IapCatalogResponse>& catalog) {
        _iapCatalogResponse = catalog;
    };
    const auto answered = [this, finished] {
        _isRequestingCatalog = false;
        SettleGrantsAwaitingPrice();
        finished();
    };
    _storeService->IapCatalog(NewMessage<Serverproto::IapCatalogRequest>(),
                              {.success = {this, keep},
                               .failure = {this, [this] { CatalogFailed(); }},
                               .done = {this, answered},
                               .silence = {this, &SdkPurchases::IsShutdown}});
}

void SdkPurchases::CatalogFailed() {
    LogError("Failed to get iap catalog");
    // Without a catalogue no product can be queried, and none sold, until it is asked for again: the store
    // asks again on its way in, as it does after a query that failed.
    _hadErrorQueryingIap = true;
}

void SdkPurchases::QueryIapProducts(std::set<std::string> productsToQuery, Action finished) {
    LogInfo("Querying IAP products");
    if (!_iapCatalogResponse) {
        LogWarning("Catalog hasn't been fetched yet");
        return finished();
    }
    if (_queryProductsFinishedCallback) {
        // The query under way keeps its own caller. Told at once that all was done, this one would show its
        // products as unknown, as a store opened while home's query is slow would show no real-money offer:
        // its products are asked for once the query under way has ended, and then it hears back.
        LogWarning("Already querying IAP products");
        _productsToQueryNext.insert(productsToQuery.begin(), productsToQuery.end());
        _queryNextFinished.push_back(std::move(finished));
        return;
    }
    _hadErrorQueryingIap = false;
    if (_iapCatalogResponse->products().empty()) {
        LogError("IAP Catalog is empty");
        return finished();
    }
    std::erase_if(productsToQuery,
                  [this](const std::string& id) { return id.empty() || _iapProductLookup.contains(id); });
    if (productsToQuery.empty()) {
        return finished();
    }

    const std::vector<std::string> productIds = TakeFromCatalog(productsToQuery);
    if (!KelvoSdkController::IsPlatformValidForKelvoSdk()) {
        for (const std::string& id : productIds) {
            _iapProductLookup[id].ProductId = id;
            _iapProductLookup[id].PriceString = Format("${0}", _iapUsdPriceLookup[id]);
        }
        return finished();
    }
    _queryProductsTimeout = Chronos::RealtimeSinceStartup() + static_cast<float>(QUERY_PRODUCTS_TIMEOUT_S);
    _queryProductsFinishedCallback = std::move(finished);
    KelvoSDK::Instance().ZarvoIAP->QueryProducts(productIds);
}

std::vector<std::string> SdkPurchases::TakeFromCatalog(const std::set<std::string>& productIds) {
    std::vector<std::string> taken;
    for (const Serverproto::IapCatalogEntry& entry : _iapCatalogResponse->products()) {
        if (taken.size() == productIds.size()) {
            break;
        }
        if (!productIds.contains(entry.product_id())) {
            continue;
        }
        if (_iapUsdPriceLookup.try_emplace(entry.product_id(), entry.price_usd()).second) {
            taken.push_back(entry.product_id());
        } else {
            LogException(GetExceptionLog("duplicate product id in iap catalog: " + entry.product_id()));
        }
    }
    return taken;
}

void SdkPurchases::QueryEventReceived(const Plosk::ZarvoIAP::QueryEvent& evt) {
    LogInfo("QueryEventReceived");
    _hadErrorQueryingIap = evt.Error.has_value();
    if (evt.Error) {
        LogError("QueryEvent error: {0}", evt);
    } else {
        for (const Product& product : evt.Products) {
            _iapProductLookup[product.ProductId] = product;
        }
    }
    EndQuery();
}

void SdkPurchases::EndQuery() {
    _queryProductsFinishedCallback.CallOnce();
    // A caller of the query just ended may have started another; those that wait go after it.
    if (_queryNextFinished.empty() || _queryProductsFinishedCallback) {
        return;
    }
    const auto finished = [waiting = std::exchange(_queryNextFinished, {})] {
        for (const Action& each : waiting) {
            each();
        }
    };
    QueryIapProducts(std::exchange(_productsToQueryNext, {}), {this, finished});
}

IapProductValidity SdkPurchases::GetProductValidity(const std::string& productId) const {
    if (productId.empty()) {
        return IapProductValidity::Valid;
    }
    if (!_iapUsdPriceLookup.contains(productId)) {
        return IapProductValidity::InvalidServerCatalogEntry;
    }
    return _iapProductLookup.contains(productId) ? IapProductValidity::Valid
                                                 : IapProductValidity::InvalidPlatformEntry;
}

const SdkPurchases::Product* SdkPurchases::GetIapProduct(const std::string& productId) const {
    const auto product = _iapProductLookup.find(productId);
    return !productId.empty() && product != _iapProductLookup.end() ? &product->second : nullptr;
}

bool SdkPurchases::RequestIapPurchase(const std::string& productId, const std::string& giftId) {
    if (GetIapProduct(productId) == nullptr) {
        // Nothing was started, so its gift id is not kept: a restore sent later would go to that friend.
        ForgetGiftUnlessPending();
        return false;
    }
    KeepGift(giftId, productId);
    if (KelvoSdkController::IsPlatformValidForKelvoSdk()) {
        LogInfo("Requesting IAP purchase: {0}", productId);
        KelvoSDK::Instance().ZarvoIAP->RequestPurchase(productId);
        return true;
    }
    PurchaseEvent simulated;
    simulated.ProductId = productId;
    simulated.TransactionState = "purchaseSuccessful";
    RequestIapItemsFromServer(simulated, false);
    return true;
}

void SdkPurchases::PurchaseEventReceived(const PurchaseEvent& evt) {
    // The receipt and the validation body are proofs of payment, and stay out of the log.
    PurchaseEvent withoutSecrets = evt;
    withoutSecrets.Receipt.clear();
    withoutSecrets.ValidationRequestBody.clear();
    LogInfo("PurchaseEventReceived {0}", withoutSecrets);
    if (evt.Error) {
        LogError("PurchaseEvent error: {0}", withoutSecrets);
    }

    if (evt.TransactionState == "purchaseSuccessful") {
        RequestIapItemsFromServer(evt, false);
    } else if (evt.TransactionState == "purchaseRestored") {
        // A restore without a product cannot be kept or granted; the request refuses it and says so.
        if (!evt.ProductId.empty()) {
            _pendingIapRestores[KeyOf(evt)] = evt;
        }
        RequestIapItemsFromServer(evt, true);
    } else if (evt.TransactionState == "purchaseFailed") {
        ForgetGiftUnlessPending();
        Alert("IAP_TRANSACTION_FAILED");
        Respond(evt.ProductId, State::Failure);
    } else if (evt.TransactionState == "purchaseDeferred") {
        Alert("IAP_TRANSACTION_DEFERRED");
        Respond(evt.ProductId, State::Deferred);
    }
}

void SdkPurchases::RequestIapItemsFromServer(const PurchaseEvent& evt, bool deferred) {
    if (evt.ProductId.empty()) {
        LogError("Failed to send iap purchase request.  PurchaseEvent had null or empty product id");
        Respond(evt.ProductId, State::Failure);
        return;
    }
    // The phone's store hands over again what it has not seen consumed, also while its grant is on its way:
    // the grant is asked for once, and its answer settles the purchase, as kept meanwhile.
    if (!evt.TransactionId.empty() && !_grantsUnderWay.insert(evt.TransactionId).second) {
        LogInfo("The grant of transaction [{0}] is under way already", evt.TransactionId);
        return;
    }
    TakeKeptGift();
    const auto request = NewMessage<Serverproto::BuyStoreItemRequest>();
    request->set_is_stamps_feature_enabled(_gamedataDc->IsShowStampsFeature());
    request->set_iap_product_id(evt.ProductId);
    request->set_iap_transaction_id(evt.TransactionId);
    request->set_iap_validation_request_body(evt.ValidationRequestBody);
    request->set_defer_granting_items(deferred);
    request->set_club_gift_anon(deferred ||
                                _accountPrefs->GetPlayerBool(PlayerPrefsKeys::SEND_CLUB_GIFTS_ANONYMOUSLY));
    request->set_gift_id(IsTheGift(evt.ProductId) ? _pendingIapGiftId : std::string());

    const auto granted = [this, evt](const Message<Serverproto::BuyStoreItemResponse>& response) {
        Granted(evt, response);
    };
    const auto failed = [this, evt, deferred](int64_t code) { GrantFailed(evt, deferred, code); };
    _storeService->BuyStoreItem(request, {.success = {this, granted},
                                          .failure = {this, failed},
                                          .silence = {this, &SdkPurchases::IsShutdown}});
}

void SdkPurchases::Granted(const PurchaseEvent& evt,
                           const Message<Serverproto::BuyStoreItemResponse>& response) {
    _grantsUnderWay.erase(evt.TransactionId);
    if (IsTheGift(evt.ProductId)) {
        KeepGift({}, {});
    }
    _pendingIapRestores.erase(KeyOf(evt));
    // A purchase restored at the sign-in is granted before the catalogue that names its price has come:
    // consumed at once, it would be reported as paid nothing.
    if (_isRequestingCatalog && CatalogPriceOf(evt.ProductId) <= 0.0f) {
        _grantsAwaitingPrice.push_back(evt);
    } else {
        Consume(evt);
    }
    _dispatch->Dispatch(DKelvoSdkPurchaseResponseAction{evt.ProductId, response, State::Success});
    LogMilestones(evt.ProductId);
}

void SdkPurchases::Consume(const PurchaseEvent& evt) {
    const Plosk::Decimal price = UsdPriceOf(evt.ProductId);
    KelvoSDK::Instance().ZarvoIAP->ConsumePurchase(evt.TransactionId, price);
    KelvoSDK::Instance().ZarvoMarketing->LogInAppPurchaseInUsd(evt.ProductId, price);
}

void SdkPurchases::SettleGrantsAwaitingPrice() {
    for (const PurchaseEvent& evt : std::exchange(_grantsAwaitingPrice, {})) {
        Consume(evt);
    }
}

void SdkPurchases::GrantFailed(const PurchaseEvent& evt, bool deferred, int64_t code) {
    _grantsUnderWay.erase(evt.TransactionId);
    _pendingIapRestores[KeyOf(evt)] = evt;
    const float retryS = Chronos::RealtimeSinceStartup() + static_cast<float>(PENDING_IAP_RESTORE_DURATION_S);
    _nextPendingIapRestoreAttemptTime = std::min(_nextPendingIapRestoreAttemptTime.value_or(retryS), retryS);
    LogError("buy store item (iap) failed, code: {0}.  Product Id: [{1}]", code, evt.ProductId);
    if (_guard) {
        _guard->Failed(code);
    }
    if (!deferred) {
        Alert("IAP_TRANSACTION_SERVER_FAILED");
    }
    Respond(evt.ProductId, State::Failure);
}

float SdkPurchases::CatalogPriceOf(const std::string& productId) const {
    if (const auto entry = _iapUsdPriceLookup.find(productId); entry != _iapUsdPriceLookup.end()) {
        return entry->second;
    }
    // A purchase restored at the sign-in, or granted just after the catalogue was asked for again, is granted
    // before any screen has asked for its price: the catalogue that sold it still names it.
    if (!_iapCatalogResponse) {
        return 0.0f;
    }
    const auto& products = _iapCatalogResponse->products();
    const auto entry = std::ranges::find(products, productId, &Serverproto::IapCatalogEntry::product_id);
    return entry != products.end() ? entry->price_usd() : 0.0f;
}

Plosk::Decimal SdkPurchases::UsdPriceOf(const std::string& productId) const {
    const float price = CatalogPriceOf(productId);
    if (price > 0.0f) {
        return Plosk::Decimal::Parse(ToInvariantText(price)).value_or(Plosk::Decimal());
    }
    LogError("Invalid USD price for product ID {0} : {1}", productId, price);
    return {};
}

void SdkPurchases::LogMilestones(const std::string& productId) {
    const Message<Serverproto::Player>& player = _playerDc->Player();
    if (player && Chronos::SyncedRealTimeUtc() - Chronos::FromServerTimestampS(player->creation_timestamp()) <
                      TimeSpan::FromDays(1)) {
        _marketing->LogAppTrackingEvent(KelvoSdkAppTrackingEvent::PurchaseIapOnDayOne);
    }
    if (productId == GEM_PACK_20_DOLLAR_PRODUCT_ID) {
        _marketing->LogAppTrackingEvent(KelvoSdkAppTrackingEvent::Purchased20DollarGemPack);
    } else if (productId == STARTER_PACK_5_DOLLAR_PRODUCT_ID) {
        _marketing->LogAppTrackingEvent(KelvoSdkAppTrackingEvent::Purchased5DollarStarterPack);
    }
}

bool SdkPurchases::IsTheGift(const std::string& productId) const {
    return !_pendingIapGiftId.empty() && productId == _pendingIapGiftProductId;
}

void SdkPurchases::ForgetGiftUnlessPending() {
    if (!HasPendingIapPurchases()) {
        KeepGift({}, _pendingIapGiftProductId);
    }
}

void SdkPurchases::KeepGift(const std::string& giftId, const std::string& productId) {
    _pendingIapGiftId = giftId;
    _pendingIapGiftProductId = productId;
    // Until its grant, the phone's store restores the purchase after every start: only this says that it is
    // a friend's, and whose.
    if (giftId.empty()) {
        if (!_accountPrefs->HasPlayerKey(PlayerPrefsKeys::PENDING_IAP_GIFT_ID)) {
            return;
        }
        _accountPrefs->DeletePlayerKey(PlayerPrefsKeys::PENDING_IAP_GIFT_ID);
        _accountPrefs->DeletePlayerKey(PlayerPrefsKeys::PENDING_IAP_GIFT_PRODUCT_ID);
    } else {
        _accountPrefs->SetPlayerString(PlayerPrefsKeys::PENDING_IAP_GIFT_ID, giftId);
        _accountPrefs->SetPlayerString(PlayerPrefsKeys::PENDING_IAP_GIFT_PRODUCT_ID, productId);
    }
    _accountPrefs->Save();
}

void SdkPurchases::TakeKeptGift() {
    if (_pendingIapGiftId.empty()) {
        _pendingIapGiftId = _accountPrefs->GetPlayerString(PlayerPrefsKeys::PENDING_IAP_GIFT_ID);
        _pendingIapGiftProductId =
            _accountPrefs->GetPlayerString(PlayerPrefsKeys::PENDING_IAP_GIFT_PRODUCT_ID);
    }
}

void SdkPurchases::Alert(const char* textKey) {
    _systemDialog->Alert(_lm->Localize(textKey));
}

void SdkPurchases::Respond(const std::string& productId, State state) {
    _dispatch->Dispatch(DKelvoSdkPurchaseResponseAction{productId, nullptr, state});
}

}  // namespace Taviolo

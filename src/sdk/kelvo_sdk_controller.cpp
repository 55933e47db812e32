/*
 * Starts and stops the revenue SDK and passes the game's requests on, either to the SDK hub or to
 * the injected ads, analytics, marketing, placements and purchases objects. `Initialize` gives the
 * hub its component configurations, hooks the consent events, asks for the launch consent and
 * registers the objects that handle dispatched actions; `Shutdown` unregisters them and disposes
 * of the hub. Consent results come back through two event handlers, which store the flags that the
 * consent getters read. Calls through `CentralServices()` need a started hub, whereas the
 * analytics identifiers fall back to a default without one.
 */
#include "sdk/kelvo_sdk_controller.h"

#include "app/model/account_actions.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/device/application.h"
#include "player/model/player_domain_controller.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/revenue/sdk_ads.h"
#include "sdk/revenue/sdk_analytics.h"
#include "sdk/revenue/sdk_marketing.h"
#include "sdk/revenue/sdk_placements.h"
#include "sdk/revenue/sdk_purchases.h"

namespace Taviolo {
namespace {

using namespace Plosk::ZarvoCentralServices;
using Plosk::Revenue::KelvoSDK;

// Dereferences the component without a check, so it may be used only once the hub has its central
// services. `ReportToZarvoId` can be asked without them and tests for them first.
IZarvoCentralServices& CentralServices() {
    return *KelvoSDK::Instance().ZarvoCentralServices;
}

// Only looks for a hub that already exists. The result is null both without a hub and for a hub
// without analytics, so one test by the caller covers both cases.
Ref<Plosk::ZarvoAnalytics::IZarvoAnalytics> AnalyticsOrNull() {
    const Ref<KelvoSDK> hub = KelvoSDK::Existing();
    return hub ? hub->ZarvoAnalytics : nullptr;
}

/// A component that ships without a configuration gets an empty one.
std::string LoadConfig(std::string_view sdkName) {
    // Any platform but Android reads the iOS configuration: there, "zarvoads" loads
    // `KelvoSDK/ios/zarvoads_prod`.
    const char* platform = Application::Platform() == PlatformKind::Android ? "android" : "ios";
    const auto config = Resources::Load<TextAsset>(Format("KelvoSDK/{0}/{1}_prod", platform, sdkName));
    return config ? config->Text() : "{}";
}

/// A state that is not known counts as invalid: the caller is waiting behind a scrim.
EVSCallback ParsingState(KelvoSdkController::EVSCallback finished) {
    // The lambda holds its own copy of `finished` and nothing of the controller, so the answer may
    // come at any later time.
    return {Unowned, [finished](const std::string& stateName, const std::string& errorMessage) {
                const std::optional<EVSState> state = ParseEnum<EVSState>(stateName);
                if (!state) {
                    Log::Error(LogCategory::KelvoSdk, "Unknown e-mail verification state [{0}]", stateName);
                }
                if (finished) {
                    // The error text is passed on unchanged even when the state was replaced: an
                    // unknown name "FOO" with the message "late" gives `{INVALID, "late"}`.
                    finished({state.value_or(EVSState::INVALID), errorMessage});
                }
            }};
}

}  // namespace

bool KelvoSdkController::IsPlatformValidForKelvoSdk() {
    return !Application::IsEditor();
}

void KelvoSdkController::Initialize() {
    using enum Plosk::Revenue::KelvoSDKComponent;
    LogInfo("Init KelvoSDK");
    // Raised before the hub starts and consent is requested, so that an answer arriving during the
    // calls below is not overwritten. In the editor it begins as false, and nobody waits for a
    // popup there.
    _gdprPopupInProgress = IsPlatformValidForKelvoSdk();
    // Has to come before the first use of `CentralServices()` below, which dereferences a
    // component that this call sets up.
    KelvoSDK::Instance().Initialize({{ZarvoCentralServices, LoadConfig("zarvocentralservices")},
                                     {ZarvoAnalytics, LoadConfig("zarvoanalytics")},
                                     {ZarvoAppTracking, LoadConfig("zarvoapptracking")},
                                     {ZarvoAds, LoadConfig("zarvoads")},
                                     {ZarvoIAP, LoadConfig("zarvoiap")},
                                     {ZarvoMarketing, LoadConfig("zarvomarketing")},
                                     {ZarvoCustomerSupport, LoadConfig("zarvocustomersupport")}},
                                    {});
    _ads->Initialize();
    _purchases->Initialize();
    IConsent& consent = CentralServices().Consent();
    // Both handlers are added before `Show`, or a result delivered during that call would be
    // missed.
    consent.ConsentUpdateReceived.Add({Weak{this}, &KelvoSdkController::ConsentUpdateReceived});
    consent.ShowConsentReceived.Add({Weak{this}, &KelvoSdkController::ShowConsentReceived});
    consent.Show("launch");
    _marketing->SetPushToken();

    _dispatch->Register(&*_marketing);
    _dispatch->Register(&*_ads);
    _dispatch->Register(&*_analytics);
    _dispatch->Register(&*_placements);
    // `Register` has just subscribed the placements object as a whole, so this single action is
    // taken out again. The order matters: unregistering first would leave the subscription in
    // place.
    _dispatch->Unregister<DKelvoSdkPurchaseResponseAction>(&*_placements);
    _placements->Initialize();
    // Cleared last, so during a restart `IsShutdown` stays true until everything above is done.
    _isShutdown = false;
}

void KelvoSdkController::Shutdown() {
    // The handlers leave the dispatcher first, so that no action reaches them while the purchases
    // and the hub are being taken down.
    _dispatch->Unregister(&*_marketing);
    _dispatch->Unregister(&*_ads);
    _dispatch->Unregister(&*_analytics);
    _dispatch->Unregister(&*_placements);
    // Set before the purchases stop, so code that asks `IsShutdown` during the rest of the
    // shutdown already gets true.
    _isShutdown = true;
    _purchases->Shutdown();
    if (const Ref<KelvoSDK> hub = KelvoSDK::Existing()) {
        hub->Dispose();
    }
}

void KelvoSdkController::TickUpdate() {
    _ads->TickUpdate();
    _purchases->TickUpdate();
}

void KelvoSdkController::QueryIapProductsFromStoreResponse(
    const Message<Serverproto::StoreResponse>& response, Action finished) {
    // A set, so a product offered on several tabs is asked for once.
    std::set<std::string> productIds;
    const auto collect = [&](const Serverproto::StoreItem& item) {
        productIds.insert(Application::Platform() == PlatformKind::Android ? item.iap_product_id_android()
                                                                           : item.iap_product_id_ios());
    };
    for (const Serverproto::StoreTab& tab : response->tabs()) {
        std::ranges::for_each(tab.items(), collect);
        collect(tab.showcase_item());
    }
    // Items without a product id, and the default showcase item of a tab that has none, all add
    // the empty string. The set holds it at most once, so one erase is enough: "gems", "" and
    // "gems" leave just "gems".
    productIds.erase("");
    QueryIapProducts(std::move(productIds), std::move(finished));
}

void KelvoSdkController::RequestIapCatalog(Action finished) {
    _purchases->RequestIapCatalog(std::move(finished));
}

void KelvoSdkController::QueryIapProducts(std::set<std::string> productsToQuery, Action finished) {
    _purchases->QueryIapProducts(std::move(productsToQuery), std::move(finished));
}

IapProductValidity KelvoSdkController::GetProductValidity(const std::string& productId) const {
    return _purchases->GetProductValidity(productId);
}

// Folds both invalid values into false. Use `GetProductValidity` where it matters whether the
// server's or the platform's entry is the invalid one.
bool KelvoSdkController::IsIapProductValid(const std::string& productId) const {
    return GetProductValidity(productId) == IapProductValidity::Valid;
}

const Plosk::ZarvoIAP::InAppPurchaseProduct* KelvoSdkController::GetIapProduct(
    const std::string& productId) const {
    return _purchases->GetIapProduct(productId);
}

bool KelvoSdkController::RequestIapPurchase(const std::string& productId, const std::string& giftId) {
    return _purchases->RequestIapPurchase(productId, giftId);
}

bool KelvoSdkController::HasPendingIapPurchases() const {
    return _purchases->HasPendingIapPurchases();
}

bool KelvoSdkController::HadErrorQueryingIap() const {
    return _purchases->HadErrorQueryingIap();
}

void KelvoSdkController::SetUserAttribute(const std::string& key, bool val) {
    _marketing->SetUserAttribute(key, val);
}

// String literals get here through the `const char*` overload in the header. Without it they would
// convert to `bool` and silently pick the overload above.
void KelvoSdkController::SetUserAttribute(const std::string& key, const std::string& val) {
    _marketing->SetUserAttribute(key, val);
}

void KelvoSdkController::SetUserAttribute(const std::string& key, int32_t val) {
    _marketing->SetUserAttribute(key, val);
}

void KelvoSdkController::SetUserAttribute(const std::string& key, int64_t val) {
    _marketing->SetUserAttribute(key, val);
}

void KelvoSdkController::SetUserAttribute(const std::string& key, double val) {
    _marketing->SetUserAttribute(key, val);
}

void KelvoSdkController::SetUserAttribute(const std::string& key, DateTime val) {
    // A date is sent as a number of Unix seconds: one minute past the epoch becomes 60. The
    // explicit `int64_t` selects that overload, and its braces refuse a narrowing conversion.
    _marketing->SetUserAttribute(key, int64_t{val.ToUnixSeconds()});
}

void KelvoSdkController::IncrementUserAttribute(const std::string& key, int32_t amount) {
    _marketing->IncrementUserAttribute(key, amount);
}

void KelvoSdkController::IncrementUserAttribute(const std::string& key, int64_t amount) {
    _marketing->IncrementUserAttribute(key, amount);
}

bool KelvoSdkController::ShowOfferWallAndRV() const {
    return _placements->ShowOfferWallAndRV();
}

bool KelvoSdkController::EnableTeamFeature() const {
    return _placements->EnableTeamFeature();
}

bool KelvoSdkController::DoesAadcApply() const {
    // Either source is enough. The record is read only when there is a player, so before that the
    // consent flag decides alone. Afterwards every age gate status other than passed counts as
    // applying, even if the consent flag is false.
    return _doesAadcApply || (_playerDc->Player() && _playerDc->Record().age_gate_status() !=
                                                         Serverproto::AgeGateStatus::PASSED_AGE_GATE);
}

void KelvoSdkController::ShowGdprSettings() {
    LogInfo("ShowGdprSettings");
    // `_gdprPopupInProgress` is not raised here, unlike at launch; it changes when the SDK reports
    // "showStarted".
    CentralServices().Consent().Show("settings");
}

void KelvoSdkController::ShowAppTrackingTransparencyConsent() {
    LogInfo("ShowAppTrackingTransparencyConsent");
    CentralServices().Consent().Show("appTrackingTransparency");
}

bool KelvoSdkController::ShouldShowSettingsUI() const {
    return CentralServices().Consent().IsSettingsUIInteractable();
}

bool KelvoSdkController::ShouldShowInternalAdUI() const {
    return CentralServices().Consent().IsInternalTargetedAdsUIInteractable();
}

std::optional<bool> KelvoSdkController::GetCustomProperties(const std::string& key) const {
    return KelvoSDK::Instance().GetCustomProperty(key);
}

void KelvoSdkController::SetCustomProperties(const Plosk::JsonMap& properties) {
    // Without analytics the properties are dropped; nothing is stored to be sent later.
    if (const auto analytics = AnalyticsOrNull()) {
        analytics->SetCustomProperties(properties);
    }
}

void KelvoSdkController::DeletePlayerAccount(AccountCallback finished) {
    CentralServices().Account().RequestAccountOperation(AccountAction::DELETE, std::move(finished));
}

void KelvoSdkController::GetAccountDeletionStatus(AccountCallback finished) {
    CentralServices().Account().RequestAccountOperation(AccountAction::QUERY, std::move(finished));
}

void KelvoSdkController::GetEmailVerifyState(EVSCallback finished) {
    CentralServices().EVS().CheckState(ParsingState(finished));
}

void KelvoSdkController::RequestPin(const std::string& email, EVSCallback finished) {
    CentralServices().EVS().RequestPin(email, ParsingState(finished));
}

void KelvoSdkController::VerifyPin(const std::string& pin, const std::string& email, EVSCallback finished) {
    CentralServices().EVS().VerifyPin(pin, email, ParsingState(finished));
}

std::string KelvoSdkController::GetUserIdentityPin() const {
    return CentralServices().GetIdentityPin();
}

std::string KelvoSdkController::AnalyticsRevId() const {
    const auto analytics = AnalyticsOrNull();
    // Missing analytics and a missing identifier both give an empty string, so a caller can't tell
    // them apart.
    return analytics ? analytics->GetRevenueIdentifier().value_or("") : "";
}

std::string KelvoSdkController::AnalyticsDeviceId() const {
    const auto analytics = AnalyticsOrNull();
    // The fallback here is "0", not the empty string of `AnalyticsRevId`, so a test for emptiness
    // does not detect a missing device id.
    return analytics ? analytics->GetAnalyticsDeviceIdentifier().value_or("0") : "0";
}

void KelvoSdkController::ReportToZarvoId(const Message<Serverproto::AuthTokenRequest>& authReq) {
    const Ref<KelvoSDK> hub = KelvoSDK::Existing();
    if (!hub || !hub->ZarvoCentralServices) {
        LogError("Failed to report to ZarvoId");
        return;
    }
    const auto report = [](const char* key, const std::string& playerId) {
        // An unset player id reads as empty in the request, and no identity is added for it.
        if (!playerId.empty()) {
            CentralServices().ZarvoID().AddIdentity(key, playerId);
        }
    };
    // Only these two sign-in types carry an identity to link; any other type passes through
    // without a report or a log line.
    if (authReq->auth_type() == Serverproto::GOOGLE_PLAY) {
        report("googleplay_games", authReq->auth_data_gpgs().player_id());
    } else if (authReq->auth_type() == Serverproto::GAMECENTER) {
        report("gamecenter", authReq->auth_data_game_center().player_id());
    }
}

void KelvoSdkController::ConsentUpdateReceived(const ConsentUpdateResult& result) {
    const ConsentStatus& status = result.ConsentStatus;
    _doesGdprApply = result.DoesGDPRApply;
    // Any consent update ends the wait for the popup, even if no "showFinished" has come.
    _gdprPopupInProgress = false;
    _doesAppTrackingTransparencyApply = status.AppTrackingTransparencyApplies;
    // An under-age player counts only if not marked as pre-existing: true and false give true,
    // true and true give false. `DoesAadcApply` may still answer true because of the age gate.
    _doesAadcApply = status.UnderAge && !status.PreExistingUnderAge;
    _personalizationAccepted = status.PersonalizationAccepted;
    LogInfo("Consent update, gdpr: {0}", _doesGdprApply);
    LogInfo("Consent update, AppTrackingTransparency: {0}", _doesAppTrackingTransparencyApply);
    // Dispatched after all the fields are set, so that handlers reading the getters see the new
    // consent.
    _dispatch->Dispatch(DPrivacySettingsViewAction{});
}

void KelvoSdkController::ShowConsentReceived(const ShowConsentResult& result) {
    LogInfo("ShowConsent status: {0}", result.Status);
    // Other statuses leave the flag as it was; "showStarted" sets it and "showFinished" clears it.
    if (result.Status == "showStarted" || result.Status == "showFinished") {
        _gdprPopupInProgress = result.Status == "showStarted";
    }
}

}  // namespace Taviolo

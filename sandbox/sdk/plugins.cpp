#include "sandbox/sdk/plugins.h"

#include <stdexcept>
#include <utility>

#include "app/services/helpdesk_controller.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/guid.h"
#include "engine/device/device.h"
#include "sandbox/store/iap_catalog.h"
#include "sdk/bridge/marshalling.h"
#include "sdk/centralservices/central_services_records.h"

namespace Taviolo::Sandbox {
namespace {

using namespace Engine;
using Plosk::AJson::ParseString;

constexpr const char* EMAIL_STATE_KEY = "email_state";

JsonMap ErrorSaying(const char* message) {
    return {{"t", "SandboxError"}, {"m", message}};
}

void ReportPurchase(const std::string& state, const std::string& productId,
                    const std::string& transactionId) {
    // The receipt depends on the transaction id alone, so a restore repeats the one first
    // reported: "a1" gives "receipt-of-a1".
    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent", {{"transactionState", state},
                                                          {"productId", productId},
                                                          {"transactionId", transactionId},
                                                          {"receipt", "receipt-of-" + transactionId},
                                                          {"validationRequestBody", ProofOf(transactionId)}});
}

}  // namespace

StoreStandIn::StoreStandIn(std::filesystem::path ledgerFile) : _ledgerFile(std::move(ledgerFile)) {
    try {
        // Without file contents the ledger starts from "{}", and a parse that throws leaves it
        // empty too, as an exception from here would stop SdkStandIns from being built.
        _unconsumed = Plosk::TextMapOf(ParseString(Files::TryRead(_ledgerFile).value_or("{}")));
    } catch (const std::exception&) {
        _unconsumed.clear();
    }
}

NativeValue StoreStandIn::Answer(std::string_view method, const NativeArguments& arguments) {
    if (method == "queryProducts") {
        if (AnswersQueries) {
            ListPrices(arguments.at(0).As<std::vector<std::string>>());
        }
    } else if (method == "requestPurchase") {
        Purchase(TextAt(arguments, 0));
    } else if (method == "consumePurchase") {
        // Until this entry is erased and the file rewritten, the purchase comes back at further
        // restores.
        _unconsumed.erase(TextAt(arguments, 0));
        Save();
    } else if (method == "restorePurchases" ||
               (method == "setUserID" && !std::exchange(_hasRestored, true))) {
        // The exchange runs for setUserID only: the first sign-in finds false and restores, later
        // ones find true until Created resets the flag. An explicit restorePurchases leaves the
        // flag alone.
        Restore();
    }
    return {};
}

void StoreStandIn::ListPrices(const std::vector<std::string>& productIds) const {
    Plosk::JsonList products;
    for (const IapProduct& product : IAP_PRODUCTS) {
        // Walking the catalogue rather than the request gives catalogue order, drops unknown ids
        // and ignores repeated ones. With no match the event still goes out, with an empty list.
        if (std::ranges::count(productIds, product.Id) > 0) {
            products.push_back(JsonMap{{"productId", product.Id},
                                       {"price", product.PriceUsd},
                                       {"priceString", "$" + ToInvariantText(product.PriceUsd, "F2")},
                                       {"currencyCode", "USD"}});
        }
    }
    Send("AndroidInAppPurchaseOnQueryEvent", {{"products", products}});
}

void StoreStandIn::Purchase(const std::string& productId) {
    if (HoldsPurchases) {
        // Only the product id waits. The transaction id and Outcome are taken at release, so a
        // change of Outcome in between counts.
        _heldPurchases.push_back(productId);
        return;
    }
    const std::string transactionId = NewGuid();
    if (Outcome == "purchaseSuccessful") {
        // Noted and saved before the report, so that a game stopped before it consumes the
        // purchase gets it back at the next restore. Two purchases of one product stay two
        // entries, as the ids differ.
        _unconsumed[transactionId] = productId;
        Save();
    }
    ReportPurchase(Outcome, productId, transactionId);
}

void StoreStandIn::AnswerHeldPurchases() {
    // Cleared first, or Purchase would put the ids straight back into the queue.
    HoldsPurchases = false;
    for (const std::string& productId : std::exchange(_heldPurchases, {})) {
        Purchase(productId);
    }
}

void StoreStandIn::Restore() const {
    for (const auto& [transactionId, productId] : _unconsumed) {
        ReportPurchase("purchaseRestored", productId, transactionId);
    }
}

void StoreStandIn::Save() const {
    Files::Write(_ledgerFile, Plosk::JsonOrEmpty(_unconsumed));
}

void AdsStandIn::Report(const NativeArguments& arguments, const char* status, bool succeeded) {
    JsonMap event{
        {"advertisementType", TextAt(arguments, 0)}, {"placement", TextAt(arguments, 1)}, {"status", status}};
    // The error key tells failure from success, as the status does not: a failed load is reported
    // as "loadFinished" too.
    if (!succeeded) {
        event.emplace_back("error", ErrorSaying("No ad"));
    }
    Send("AndroidAdvertisingOnPlacementEvent", event);
}

NativeValue AdsStandIn::Answer(std::string_view method, const NativeArguments& arguments) {
    if (method == "isLoaded") {
        return _loadedTypes.contains(TextAt(arguments, 0));
    }
    if (method == "load") {
        if (AnswersLoads) {
            Load(arguments);
        } else {
            _heldLoads.push_back(arguments);
        }
    } else if (method == "show") {
        // An attempt uses up the loaded ad even if CanShow is off. In that case "showStarted"
        // carries the error and no "showFinished" follows.
        _loadedTypes.erase(TextAt(arguments, 0));
        Report(arguments, "showStarted", CanShow);
        if (CanShow) {
            Report(arguments, "showFinished", true);
        }
    }
    return {};
}

void AdsStandIn::Load(const NativeArguments& arguments) {
    if (CanLoad) {
        // A failed load does not remove the type, so an ad loaded earlier still counts as loaded.
        _loadedTypes.insert(TextAt(arguments, 0));
    }
    Report(arguments, "loadFinished", CanLoad);
}

void AdsStandIn::AnswerHeldLoads() {
    AnswersLoads = true;
    for (const NativeArguments& arguments : std::exchange(_heldLoads, {})) {
        Load(arguments);
    }
}

NativeValue AnalyticsStandIn::GetField(std::string_view name) {
    const auto found = _switches.find(name);
    return found != _switches.end() ? NativeValue(found->second) : NativeValue();
}

NativeValue AnalyticsStandIn::Answer(std::string_view method, const NativeArguments& arguments) {
    if (method == "getCustomProperties") {
        return Plosk::JavaRef(shared_from_this());
    }
    if (method == "getAnalyticsDeviceIdentifier" || method == "getRevenueIdentifier") {
        return std::string("sandbox");
    }
    if (method == "setCustomProperties") {
        for (const auto& [name, value] : ParseString(TextAt(arguments, 0)).AsDictionary()) {
            // Names left out keep their value: {"usageSharing": false} leaves internalTargetedAds
            // as it was.
            _switches[name] = value.AsBoolean();
        }
    }
    return {};
}

NativeValue SupportStandIn::Answer(std::string_view method, const NativeArguments&) {
    if (method == "queryNotificationCount") {
        // The stringer is reused, so the previous answer must go before a new object is begun.
        _countAnswer.Clear();
        _countAnswer.Object().KeyValue("count", UnreadCount).EndObject();
        SendText("AndroidCustomerSupportOnQueryNotificationCount", _countAnswer.ToString());
    } else if (method == "showFAQs") {
        if (!Device::Browser().OpenUrl(FaqUrl)) {
            // As the plug-in's call throws where the phone has nothing to show its page with.
            throw std::runtime_error(
                "android.content.ActivityNotFoundException: No Activity found to handle " + FaqUrl);
        }
        // Reached only once the page has opened, and set before the message, so a count asked for
        // in response is already 0.
        UnreadCount = 0;
        Plosk::SendToSceneObject(HelpdeskController::OBJECT_NAME, HelpdeskController::SESSION_ENDED_MESSAGE,
                                 "");
    }
    return {};
}

CentralServicesStandIn::CentralServicesStandIn(std::filesystem::path accountFile)
    : _accountFile(std::move(accountFile)) {
    try {
        const Plosk::TextMap kept =
            Plosk::TextMapOf(ParseString(Files::TryRead(_accountFile).value_or("{}")));
        if (const auto state = kept.find(EMAIL_STATE_KEY); state != kept.end()) {
            EmailState = state->second;
        }
    } catch (const std::exception&) {
        // A damaged file holds no verified address.
    }
}

void CentralServicesStandIn::Save() const {
    Files::Write(_accountFile, Plosk::JsonOrEmpty(Plosk::TextMap{{EMAIL_STATE_KEY, EmailState}}));
}

NativeValue CentralServicesStandIn::Answer(std::string_view entryPoint, const NativeArguments& arguments) {
    using Plosk::ZarvoCentralServices::AccountAction;
    // Cuts the name after its first underscore: "X_EVS_requestPin" becomes "EVS_requestPin".
    // Without an underscore, npos + 1 wraps to 0 and the whole name stays.
    const std::string_view name = entryPoint.substr(entryPoint.find('_') + 1);
    if (name == "createCentralServices") {
        // A prefixed name does not start with "create", so Call lets it through to here. The
        // int64_t type matters: Call strips a leading one as a handle, so the indices below count
        // from the argument after it.
        return int64_t{1};
    }
    if (name == "getIdentityPin") {
        return std::string("SANDBOX");
    }
    if (name == "getPrivacyResponseStatus") {
        return std::string("{}");
    }
    if (name.ends_with("UIInteractable")) {
        return int32_t{1};
    }

    if (name == "Consent_show") {
        ShowConsent(TextAt(arguments, 0));
    } else if (name == "Tags_getTag") {
        Send("OnTagReceived", {{"id", TextAt(arguments, 0)}, {"tag", Tags[TextAt(arguments, 1)]}});
    } else if (name.starts_with("EVS_")) {
        // The check takes effect at once even when its answer is held. After a held requestPin and
        // verifyPin with "1234", EmailState is already VERIFIED while the queue holds REQUESTED,
        // then VERIFIED.
        JsonMap answer{{"id", TextAt(arguments, 0)}, {"state", VerifyEmail(name, arguments)}};
        if (HoldsEmailChecks) {
            _heldEmailAnswers.push_back(std::move(answer));
        } else {
            Send("OnEVSCallback", answer);
        }
    } else if (name == "Account_requestAccountOperation") {
        const bool isDeletion = AccountAction{arguments.at(1).As<int32_t>()} == AccountAction::DELETE;
        if (isDeletion) {
            // The next account is a new one, with no address of its own yet.
            EmailState = "INVALID";
            Save();
            if (AccountDeleted) {
                AccountDeleted();
            }
        }
        // Sent after the reset and the server's own deletion, so whoever handles it meets the new
        // state. A deletion reports PENDING whatever AccountStatus says.
        Send("OnAccountCallback",
             {{"id", TextAt(arguments, 0)}, {"status", isDeletion ? "PENDING" : AccountStatus}});
    }
    return {};
}

void CentralServicesStandIn::AnswerHeldEmailChecks() {
    // HoldsEmailChecks stays as it is, unlike the switches for purchases and loads, so later
    // checks can go on waiting.
    for (const JsonMap& answer : std::exchange(_heldEmailAnswers, {})) {
        Send("OnEVSCallback", answer);
    }
}

void CentralServicesStandIn::ShowConsent(const std::string& placement) const {
    Send("OnShowConsent", {{"placement", placement}, {"status", "showStarted"}});
    Send("OnShowConsent", {{"placement", placement}, {"status", "showFinished"}});
    Send("OnConsentUpdate", Consent);
}

std::string CentralServicesStandIn::VerifyEmail(std::string_view step, const NativeArguments& arguments) {
    if (step == "EVS_requestPin") {
        EmailState = "REQUESTED";
        Save();
    } else if (step == "EVS_verifyPin") {
        // Finds no character other than zero in "0000", nor in an empty PIN, while "0100" passes.
        // A wrong PIN leaves EmailState untouched, so another try can follow.
        if (TextAt(arguments, 1).find_first_not_of('0') == std::string::npos) {
            return "INCORRECT_PIN";
        }
        EmailState = "VERIFIED";
        Save();
    }
    return EmailState;
}

}  // namespace Taviolo::Sandbox

#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "gamedata/aadc_status.h"
#include "net/analytics_ids.h"
#include "sdk/centralservices/central_services_records.h"
#include "sdk/iap/iap_records.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Plosk::ZarvoAnalytics {
enum class PerfType;
}

namespace Tessark {
class AGameState;
class ITransitionContext;
}  // namespace Tessark

namespace Taviolo {

class SdkAds;
class SdkAnalytics;
class SdkMarketing;
class SdkPlacements;
class SdkPurchases;
class PlayerDomainController;

enum class IapProductValidity { Valid, InvalidServerCatalogEntry, InvalidPlatformEntry };

enum class EVSState { INVALID, REQUESTED, VERIFIED, INCORRECT_PIN, EXPIRED_PIN };

/// Where the verification of the player's e-mail address stands.
struct EVSResult {
    EVSState State{};
    std::string ErrorMessage{};
};

/// The game's one contact with the revenue SDK, besides the actions of kelvo_sdk_actions.h. It starts and
/// stops the SDK and keeps the player's consent; its other areas are the classes of sdk/revenue.
class KelvoSdkController final : public Object,
                                 public IAnalyticsIds,
                                 public IAadcStatus,
                                 public Loggable<LogCategory::KelvoSdk> {
public:
    using AccountStatus = Plosk::ZarvoCentralServices::AccountStatus;
    using AccountCallback = Callback<void(const AccountStatus& status)>;
    using EVSCallback = Callback<void(const EVSResult& result)>;

    static constexpr const char* ACCOUNT_DELETION_STATUS_INVALID = "INVALID";
    static constexpr const char* ACCOUNT_DELETION_STATUS_NOTFOUND = "DEL_REC_NOT_FOUND";
    static constexpr const char* ACCOUNT_DELETION_STATUS_DELETED = "DELETED";
    static constexpr const char* ACCOUNT_DELETION_STATUS_PENDING = "PENDING";
    static constexpr const char* ACCOUNT_DELETION_STATUS_FAILED = "FAILED";

    /// Where it is not, purchases and ads are simulated.
    static bool IsPlatformValidForKelvoSdk();

    /// May follow `Shutdown`, and then starts the SDK anew.
    void Initialize();
    void Shutdown();
    void TickUpdate();
    bool IsShutdown() const { return _isShutdown; }
    // The hooks that the SDK family offers for screen changes and performance counters: this game reports
    // neither, so each does nothing.
    void HandleGameStateEntering(const Ref<Tessark::AGameState>& state,
                                 const Ref<Tessark::ITransitionContext>& context) {}
    void HandleGameStateExiting(const Ref<Tessark::AGameState>& state) {}
    void StartPerformanceCounters(const std::string& perfTag, Plosk::ZarvoAnalytics::PerfType perfType,
                                  const Plosk::JsonMap& extraData) {}
    void StopPerformanceCounters(const std::string& perfTag) {}

    // Purchases for real money.

    /// Forgets all products, and asks the server which ones it sells.
    void RequestIapCatalog(Action finished = nullptr);
    /// Asks the platform for the prices that are not known yet. `finished` runs whatever the outcome.
    void QueryIapProductsFromStoreResponse(const Message<Serverproto::StoreResponse>& response,
                                           Action finished);
    void QueryIapProducts(std::set<std::string> productsToQuery, Action finished);
    /// An empty id is valid: it belongs to an item that is not sold for money.
    IapProductValidity GetProductValidity(const std::string& productId) const;
    bool IsIapProductValid(const std::string& productId) const;
    /// Null for an unknown product. Not to be kept.
    const Plosk::ZarvoIAP::InAppPurchaseProduct* GetIapProduct(const std::string& productId) const;
    /// False for an unknown product. Otherwise a `DKelvoSdkPurchaseResponseAction` follows.
    bool RequestIapPurchase(const std::string& productId, const std::string& giftId = {});
    /// Something has been paid for that the server has not granted yet.
    bool HasPendingIapPurchases() const;
    /// The last product query failed, or the catalogue that queries need: the store asks for it again.
    bool HadErrorQueryingIap() const;

    // Marketing.

    /// Sends an attribute of the player, unless that value is the last one sent.
    void SetUserAttribute(const std::string& key, bool val);
    void SetUserAttribute(const std::string& key, const std::string& val);
    void SetUserAttribute(const std::string& key, const char* val) {
        SetUserAttribute(key, std::string(val));
    }
    void SetUserAttribute(const std::string& key, int32_t val);
    void SetUserAttribute(const std::string& key, int64_t val);
    void SetUserAttribute(const std::string& key, double val);
    void SetUserAttribute(const std::string& key, DateTime val);
    void IncrementUserAttribute(const std::string& key, int32_t amount);
    void IncrementUserAttribute(const std::string& key, int64_t amount);

    /// Switches that the backend sets for each player.
    bool ShowOfferWallAndRV() const;
    bool EnableTeamFeature() const;

    // Consent.

    bool GdprPopupInProgress() const { return _gdprPopupInProgress; }
    bool DoesGdprApply() const { return _doesGdprApply; }
    bool DoesAadcApply() const override;
    bool DoesAppTrackingTransparencyApply() const { return _doesAppTrackingTransparencyApply; }
    bool PersonalizationAccepted() const { return _personalizationAccepted; }
    void ShowGdprSettings();
    void ShowAppTrackingTransparencyConsent();
    bool ShouldShowSettingsUI() const;
    bool ShouldShowInternalAdUI() const;
    /// The privacy switches "usageSharing" and "internalTargetedAds".
    std::optional<bool> GetCustomProperties(const std::string& key) const;
    void SetCustomProperties(const Plosk::JsonMap& properties);

    // Account and identity.

    void DeletePlayerAccount(AccountCallback finished);
    void GetAccountDeletionStatus(AccountCallback finished);
    void GetEmailVerifyState(EVSCallback finished);
    void RequestPin(const std::string& email, EVSCallback finished);
    void VerifyPin(const std::string& pin, const std::string& email, EVSCallback finished);
    /// Identifies the player to privacy support.
    std::string GetUserIdentityPin() const;
    /// Links the platform account that the player has signed in with.
    void ReportToZarvoId(const Message<Serverproto::AuthTokenRequest>& authReq);
    std::string AnalyticsRevId() const override;
    std::string AnalyticsDeviceId() const override;

private:
    void ConsentUpdateReceived(const Plosk::ZarvoCentralServices::ConsentUpdateResult& result);
    void ShowConsentReceived(const Plosk::ZarvoCentralServices::ShowConsentResult& result);

    Inject<DispatchSystem> _dispatch{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<SdkAds> _ads{this};
    Inject<SdkAnalytics> _analytics{this};
    Inject<SdkMarketing> _marketing{this};
    Inject<SdkPlacements> _placements{this};
    Inject<SdkPurchases> _purchases{this};
    bool _isShutdown = false;
    bool _gdprPopupInProgress = false;
    bool _doesGdprApply = false;
    bool _doesAadcApply = false;
    bool _doesAppTrackingTransparencyApply = false;
    bool _personalizationAccepted = false;
};

}  // namespace Taviolo

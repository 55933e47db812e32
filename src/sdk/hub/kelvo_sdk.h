#pragma once

#include "sdk/ads/advertising.h"
#include "sdk/analytics/analytics.h"
#include "sdk/apptracking/app_tracking.h"
#include "sdk/centralservices/central_services.h"
#include "sdk/iap/in_app_purchase.h"
#include "sdk/marketing/marketing.h"
#include "sdk/support/customer_support.h"

namespace Plosk::Revenue {

enum class KelvoSDKComponent {
    ZarvoAds,
    ZarvoAnalytics,
    ZarvoAppTracking,
    ZarvoCentralServices,
    ZarvoIAP,
    ZarvoMarketing,
    ZarvoCustomerSupport
};

enum class PrivacySetting { internalTargetedAds, usageSharing };

/// The hub: makes the SDK's components, holds them and ends them together. They share its scene object, to
/// which the platform sends their messages.
class KelvoSDK final : public Component, public IDisposable {
public:
    static constexpr const char* OBJECT_NAME = "KelvoSDK";

    /// Made on first use, and again after `Dispose`.
    static KelvoSDK& Instance();
    /// Null while there is none.
    static Ref<KelvoSDK> Existing();

    /// Makes the components that have a configuration. The others stay null.
    void Initialize(const std::map<KelvoSDKComponent, std::string>& jsonConfigs, JsonMap runtimeConfig);
    void Dispose() override;

    void SetUserID(const std::string& userID);
    void SetPrivacyStatus(PrivacySetting type, bool state);
    bool GetPrivacyStatus(PrivacySetting type) const;
    void SetCustomProperties(const JsonMap& properties);
    OptionalMap GetCustomProperties() const;
    /// One of them; none when it is unknown.
    std::optional<bool> GetCustomProperty(std::string_view key) const;

    Ref<Plosk::ZarvoAds::IAdvertising> ZarvoAds;
    Ref<Plosk::ZarvoAnalytics::IZarvoAnalytics> ZarvoAnalytics;
    Ref<Plosk::ZarvoAppTracking::IZarvoAppTracking> ZarvoAppTracking;
    Ref<Plosk::ZarvoCentralServices::IZarvoCentralServices> ZarvoCentralServices;
    Ref<Plosk::ZarvoIAP::IInAppPurchase> ZarvoIAP;
    Ref<Plosk::ZarvoMarketing::IMarketing> ZarvoMarketing;
    Ref<Plosk::ZarvoCustomerSupport::ICustomerSupport> ZarvoCustomerSupport;

private:
    void OnDestroy() override;
};

}  // namespace Plosk::Revenue

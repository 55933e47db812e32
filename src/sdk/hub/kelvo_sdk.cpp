/*
 * Keeps track of the one hub, gives it the components that have a configuration, and passes calls
 * on to those that exist. `Initialize` decides which members are set; later calls test a member
 * before using it, so a partly filled hub still works. Privacy settings have no store of their
 * own: they are written as custom properties and read back through analytics. `Dispose` destroys
 * the host object, and `OnDestroy` ends the components.
 */
#include "sdk/hub/kelvo_sdk.h"

#include "engine/core/app_static.h"
#include "engine/scene/scene.h"

namespace Plosk::Revenue {
namespace {

AppStatic<Weak<KelvoSDK>> s_instance;

// The comma fold runs left to right, ending and clearing one component before it touches the next.
// The references are to the hub's own members, so these are null afterwards. One that was never
// made is skipped.
template <class... Components>
void DisposeInOrder(Ref<Components>&... components) {
    ((components ? components->Dispose() : void(), components.Reset()), ...);
}

}  // namespace

KelvoSDK& KelvoSDK::Instance() {
    // Only this makes a hub, so no scene holds one that it has not noted; none is looked for there.
    if (!*s_instance) {
        s_instance = Scene::Persistent()->CreateObject(OBJECT_NAME)->AddComponent<KelvoSDK>();
    }
    return **s_instance;
}

Ref<KelvoSDK> KelvoSDK::Existing() {
    return *s_instance;
}

void KelvoSDK::Initialize(const std::map<KelvoSDKComponent, std::string>& jsonConfigs,
                          JsonMap runtimeConfig) {
    const auto create = [&](KelvoSDKComponent key, auto& component, auto factory) {
        if (const auto config = jsonConfigs.find(key); config != jsonConfigs.end()) {
            component = factory(GetSceneObject(), config->second, runtimeConfig);
        }
    };
    using Key = KelvoSDKComponent;
    // Before `::` the language considers only namespaces and types, so `ZarvoCentralServices::` is
    // the namespace, while the bare name is the member. These lines, not the map, set the order of
    // creation.
    create(Key::ZarvoCentralServices, ZarvoCentralServices,
           ZarvoCentralServices::ZarvoCentralServicesFactory::Create);
    create(Key::ZarvoAnalytics, ZarvoAnalytics, ZarvoAnalytics::ZarvoAnalyticsFactory::CreateZarvoAnalytics);
    create(Key::ZarvoAppTracking, ZarvoAppTracking,
           ZarvoAppTracking::ZarvoAppTrackingFactory::CreateAppTracking);
    create(Key::ZarvoAds, ZarvoAds, ZarvoAds::ZarvoAdsFactory::CreateAdvertising);
    create(Key::ZarvoIAP, ZarvoIAP, ZarvoIAP::ZarvoIAPFactory::CreateInAppPurchase);
    create(Key::ZarvoMarketing, ZarvoMarketing, ZarvoMarketing::ZarvoMarketingFactory::CreateMarketing);
    create(Key::ZarvoCustomerSupport, ZarvoCustomerSupport,
           ZarvoCustomerSupport::ZarvoCustomerSupportFactory::CreateCustomerSupport);
}

void KelvoSDK::Dispose() {
    // Forgotten before the host goes, so `Existing` already gives null to code that runs during
    // the destruction.
    s_instance->Reset();
    Host().DestroyNow();
}

void KelvoSDK::OnDestroy() {
    DisposeInOrder(ZarvoAds, ZarvoAnalytics, ZarvoAppTracking, ZarvoCentralServices, ZarvoIAP, ZarvoMarketing,
                   ZarvoCustomerSupport);
}

void KelvoSDK::SetUserID(const std::string& userID) {
    if (ZarvoCentralServices) {
        ZarvoCentralServices->SetUserID(userID);
    }
    if (ZarvoAnalytics) {
        ZarvoAnalytics->SetUserIdentifier(userID);
    }
    if (ZarvoIAP) {
        ZarvoIAP->SetUserID(userID);
    }
}

void KelvoSDK::SetPrivacyStatus(PrivacySetting type, bool state) {
    if (IsDefined(type)) {
        SetCustomProperties({{EnumToString(type), state}});
    }
}

bool KelvoSDK::GetPrivacyStatus(PrivacySetting type) const {
    // False means either switched off or never set.
    return GetCustomProperty(EnumName(type)).value_or(false);
}

void KelvoSDK::SetCustomProperties(const JsonMap& properties) {
    if (ZarvoAnalytics) {
        ZarvoAnalytics->SetCustomProperties(properties);
    }
    if (ZarvoAds) {
        ZarvoAds->SetCustomProperties(properties);
    }
    if (ZarvoAppTracking) {
        ZarvoAppTracking->SetCustomProperties(properties);
    }
}

OptionalMap KelvoSDK::GetCustomProperties() const {
    return ZarvoAnalytics ? ZarvoAnalytics->GetCustomProperties() : std::nullopt;
}

std::optional<bool> KelvoSDK::GetCustomProperty(std::string_view key) const {
    const JsonMap properties = GetCustomProperties().value_or(JsonMap());
    const JsonValue* value = FindMember(properties, key);
    // An absent key gives no value. A value that is no boolean is not treated as absent: its null
    // pointer goes to `Require`.
    return value != nullptr ? std::optional(Require(value->As<bool>())) : std::nullopt;
}

}  // namespace Plosk::Revenue

#pragma once

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoAppTracking {

struct DeepLinkEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string DeepLink;
    std::string PassThrough;
    /// The link was followed before the app was installed.
    bool IsDeferred = false;
};

/// Attribution: tells which campaigns bring players who stay and pay. Without a plug-in it does nothing.
class IZarvoAppTracking : public IDisposable {
public:
    virtual void LogEvent(const std::string& eventName) {}
    virtual void LogEvent(const std::string& eventName, const OptionalMap& extra) {}
    virtual void TrackRevenue(const OptionalText& currency, Decimal price,
                              const OptionalMap& extra = JsonMap()) {}
    virtual void TrackRevenueInUsd(Decimal price) {}
    virtual void TrackRevenue(const OptionalText& productId, const OptionalText& receipt,
                              const OptionalMap& extra) {}
    virtual void SetPushToken(const std::string& pushNotificationsToken) {}
    /// Android has nothing to register.
    virtual void RegisterAppForAdNetworkAttribution() {}
    virtual void SetGlobalProperty(const OptionalText& key, const OptionalText& value,
                                   bool overrideExisting = true) {}
    virtual void SetCustomProperties(const OptionalMap& properties) {}

    Event<const DeepLinkEvent&> DeepLinkEventReceived;
};

namespace ZarvoAppTrackingFactory {
Ref<IZarvoAppTracking> CreateAppTracking(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                         const OptionalMap& runtimeConfig);
}

}  // namespace Plosk::ZarvoAppTracking

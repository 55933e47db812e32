#include "sdk/apptracking/app_tracking.h"

#include "engine/device/application.h"
#include "sdk/bridge/java_plugin_component.h"

namespace Plosk::ZarvoAppTracking {
namespace {

DeepLinkEvent DeepLinkEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    DeepLinkEvent event;
    event.DeepLink = TextOf(json["deepLink"]);
    event.PassThrough = TextOf(json["passThrough"]);
    event.IsDeferred = json["isDeferred"].AsBoolean();
    return event;
}

class AndroidAppTracking final : public AJavaPluginComponent,
                                 public IZarvoAppTracking,
                                 public IMessageReceiver {
public:
    AndroidAppTracking()
        : AJavaPluginComponent({"plosk.zarvoapptracking.engine.EngineZarvoAppTrackingFactory",
                                "createAppTracking", "plosk.zarvoapptracking.engine.EngineMarshallingUtil"}) {
    }

    void Initialize(const std::string& jsonConfig, const OptionalMap& runtimeConfig) {
        CreatePlugin({Name(), jsonConfig, JsonOrEmpty(runtimeConfig.value_or(JsonMap()))},
                     CreateFrame::Local);
    }

private:
    void Dispose() override {
        DeepLinkEventReceived.Clear();
        DestroyComponent();
    }

    void LogEvent(const std::string& eventName) override { CallHandleInLocalFrame("logEvent", {eventName}); }

    void LogEvent(const std::string& eventName, const OptionalMap& extra) override {
        CallStaticInLocalFrame("logEvent", {eventName, JsonArg(extra)});
    }

    void TrackRevenue(const OptionalText& currency, Decimal price, const OptionalMap& extra) override {
        CallStaticInLocalFrame("trackRevenue", {currency, price.ToDouble(), JsonArg(extra)});
    }

    void TrackRevenueInUsd(Decimal price) override {
        CallHandleInLocalFrame("trackRevenueInUsd", {NativeValue(), price.ToDouble(), NativeValue()});
    }

    void TrackRevenue(const OptionalText& productId, const OptionalText& receipt,
                      const OptionalMap& extra) override {
        CallStaticInLocalFrame("trackRevenue", {productId, receipt, JsonArg(extra)});
    }

    void SetPushToken(const std::string& token) override { CallHandleInLocalFrame("setPushToken", {token}); }

    void SetGlobalProperty(const OptionalText& key, const OptionalText& value,
                           bool overrideExisting) override {
        CallStaticInLocalFrame("setGlobalProperty", {key, value, overrideExisting});
    }

    void SetCustomProperties(const OptionalMap& properties) override {
        CallStaticInLocalFrame("setCustomProperties", {JsonArg(properties)});
    }

    void ReceiveMessage(std::string_view method, std::string_view text) override {
        if (method == "AndroidAppTrackingOnDeepLinkEvent") {
            DeepLinkEventReceived(DeepLinkEventFromString(text));
        }
    }
};

class DummyAppTracking final : public Object, public IZarvoAppTracking {
    void Dispose() override { Expire(); }
};

}  // namespace

void DeepLinkEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"DeepLink", DeepLink}, {"PassThrough", PassThrough}, {"IsDeferred", IsDeferred}});
}

Ref<IZarvoAppTracking> ZarvoAppTrackingFactory::CreateAppTracking(const Ref<SceneObject>& sceneObject,
                                                                  const std::string& jsonConfig,
                                                                  const OptionalMap& runtimeConfig) {
    if (sceneObject && Application::IsEditor()) {
        return New<DummyAppTracking>();
    }
    return CreateComponent<IZarvoAppTracking, AndroidAppTracking, DummyAppTracking>(sceneObject, jsonConfig,
                                                                                    runtimeConfig);
}

}  // namespace Plosk::ZarvoAppTracking

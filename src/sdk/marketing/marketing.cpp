/*
 * Connects the marketing interface to a Java plug-in on Android. Outgoing calls name a Java method
 * and pack maps and lists as JSON text; incoming messages arrive as JSON text, are parsed into
 * records and raised as events. The plug-in is created in `AndroidMarketing::Initialize`, which
 * has to run before the other calls. A cross-promotion campaign becomes a component of its own
 * that wraps a Java object, and a dummy with empty methods stands in where there is no plug-in.
 */
#include "sdk/marketing/marketing.h"

#include "sdk/bridge/java_plugin_component.h"

namespace Plosk::ZarvoMarketing {
namespace {

// The parts arrive already split. `FullUrl` is not parsed here, so nothing checks that the parts
// agree with it.
Url BuildUrl(const JsonResult& json) {
    Url url;
    url.FullUrl = TextOf(json["fullUrl"]);
    url.Scheme = TextOf(json["scheme"]);
    url.Host = TextOf(json["host"]);
    url.Path = TextOf(json["path"]);
    url.Query = TextMapOf(json["query"]);
    return url;
}

// Both links are built whether or not an error came along, so a handler should look at `Error` to
// recognise a failure.
DynamicLinkEvent DynamicLinkEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    DynamicLinkEvent event;
    event.Error = ErrorFromJsonObject(json["error"]);
    event.LaunchLink = BuildUrl(json["launchLink"]);
    event.DeepLink = BuildUrl(json["deepLink"]);
    return event;
}

InAppMessage InAppMessageFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    InAppMessage message;
    message.Message = TextOf(json["message"]);
    message.Extra = TextMapOf(json["extra"]);
    return message;
}

// Wraps one Java campaign object. Impressions and clicks go through the utility class with the
// campaign as first argument, while the link is asked of the campaign itself. The overrides are
// private, so they are reached through `ICrossPromoLogic`.
class AndroidCrossPromoLogic final : public Component, public ICrossPromoLogic {
public:
    AndroidCrossPromoLogic(JavaRef javaUtil, JavaRef javaCrossPromo)
        : _javaUtil(std::move(javaUtil)), _javaCrossPromo(std::move(javaCrossPromo)) {}

private:
    void Dispose() override { DestroyComponent(); }
    void LogImpression() override { _javaUtil->Call("logImpression", {_javaCrossPromo}); }
    void HandleClick(const std::string& userData) override {
        _javaUtil->Call("handleClick", {_javaCrossPromo, userData});
    }
    std::string DynamicLink(const std::string& userData) override {
        return _javaCrossPromo->Call("dynamicLink", {userData}).As<std::string>();
    }

    JavaRef _javaUtil;
    JavaRef _javaCrossPromo;
};

class AndroidMarketing final : public AJavaPluginComponent, public IMarketing, public IMessageReceiver {
public:
    // The Java classes and methods are named by strings here and in the calls below, so the
    // compiler can't notice a mismatch: a rename on the Java side has to be repeated here.
    AndroidMarketing()
        : AJavaPluginComponent({"plosk.zarvomarketing.engine.EngineZarvoMarketingFactory", "createMarketing",
                                "plosk.zarvomarketing.engine.EngineMarshallingUtil", "onDestroy"}) {}

    // Not part of `IMarketing`, so it can't be called through the reference that the factory
    // returns.
    void Initialize(const std::string& jsonConfig, const OptionalMap& runtimeConfig) {
        CreatePlugin({Name(), jsonConfig, JsonOrEmpty(runtimeConfig)});
    }

private:
    void Dispose() override { DestroyComponent(); }
    void LogEvent(const std::string& eventName, const OptionalMap& extra) override {
        CallStatic("logEvent", {eventName, JsonOrEmpty(extra)});
    }

    void LogInAppPurchaseInUsd(const std::string& productId, Decimal price,
                               const OptionalMap& extra) override {
        // The price crosses as a `double`, so 4.99 arrives as the nearest binary value and not as
        // an exact decimal.
        CallStatic("logInAppPurchaseInUsd", {productId, price.ToDouble(), JsonOrEmpty(extra)});
    }

    void SetAlias(const std::string& name, const std::string& value) override {
        CallStatic("setAlias", {name, value});
    }
    void SetEmail(const std::string& email) override { CallStatic("setEmail", {email}); }
    void SetSubscriptionStatus(const std::string& channel, const std::string& status) override {
        CallStatic("setSubscriptionStatus", {channel, status});
    }
    // This and the next three overloads call the same Java name, and only the type of the value
    // tells them apart. Converting a value here would change what Java receives.
    void SetUserAttribute(const std::string& key, bool value) override {
        CallStatic("setUserAttribute", {key, value});
    }
    void SetUserAttribute(const std::string& key, double value) override {
        CallStatic("setUserAttribute", {key, value});
    }
    void SetUserAttribute(const std::string& key, int64_t value) override {
        CallStatic("setUserAttribute", {key, value});
    }
    void SetUserAttribute(const std::string& key, const std::string& value) override {
        CallStatic("setUserAttribute", {key, value});
    }

    void SetUserAttribute(const std::string& key, const std::vector<std::string>& value) override {
        // A list travels as JSON text and needs its own Java name; under the shared one it would
        // look like an ordinary string value.
        CallStatic("setUserAttributeArray", {key, JsonOrEmpty(value)});
    }

    void SetUserID(const std::string& userID) override { CallStatic("setUserID", {userID}); }

    void SetUserSocialData(const OptionalMap& userSocialData, const std::string& socialNetwork) override {
        CallStatic("setUserSocialData", {JsonOrEmpty(userSocialData), socialNetwork});
    }

    void ShowContentCards(const std::string& title) override { CallStatic("showContentCards", {title}); }
    void RequestContentCardsRefresh() override { CallStatic("requestContentCardsRefresh"); }
    int64_t GetContentCardUnviewedCount() override {
        return CallHandle("getContentCardUnviewedCount").As<int64_t>();
    }
    bool IsCrossPromoLogicAvailable(const OptionalText& campaignName) override {
        // Does the full lookup and drops the result. `CrossPromoLogic` looks again, so its own
        // result must still be tested for null.
        return FindCampaign(campaignName) != nullptr;
    }

    Ref<ICrossPromoLogic> CrossPromoLogic(const OptionalText& campaignName) override {
        const JavaRef campaign = FindCampaign(campaignName);
        // Each success adds another component to the host. The caller should dispose of it when
        // done, or repeated calls pile them up.
        return campaign ? Host().AddComponent<AndroidCrossPromoLogic>(MarshallingClass(), campaign) : nullptr;
    }

    JavaRef FindCampaign(const OptionalText& name) const {
        return CallHandle("crossPromoLogic", {name}).As<JavaRef>();
    }

    void ReceiveMessage(std::string_view method, std::string_view text) override {
        // The names must match those sent by the Java side exactly; a message with any other name
        // is ignored.
        if (method == "AndroidMarketingOnDynamicLinkEvent") {
            // The parsed record is a temporary that ends with this statement, so a handler that
            // needs it later must copy it.
            DynamicLinkEventReceived(DynamicLinkEventFromString(text));
        } else if (method == "AndroidMarketingOnInAppMessageShow") {
            InAppMessageShow(InAppMessageFromString(text));
        }
    }
};

// Overrides nothing but `Dispose`, so every other call keeps the empty default of `IMarketing`. It
// is a plain object and not a component, hence `Expire` where the Android class destroys its
// component.
class DummyMarketing final : public Object, public IMarketing {
    void Dispose() override { Expire(); }
};

}  // namespace

// The keys written are capitalised, as in "FullUrl", while `BuildUrl` reads "fullUrl": the output
// is not in the format of the incoming messages.
void Url::WriteObject(JsonStringer& json) const {
    WriteMembers(
        json, {{"FullUrl", FullUrl}, {"Scheme", Scheme}, {"Host", Host}, {"Path", Path}, {"Query", Query}});
}

void DynamicLinkEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"LaunchLink", LaunchLink}, {"DeepLink", DeepLink}, {"Error", Error}});
}

void InAppMessage::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"Message", Message}, {"Extra", Extra}});
}

Ref<IMarketing> ZarvoMarketingFactory::CreateMarketing(const Ref<SceneObject>& sceneObject,
                                                       const std::string& jsonConfig,
                                                       const OptionalMap& runtimeConfig) {
    // The last two arguments are those that `AndroidMarketing::Initialize` takes; the dummy has no
    // use for them.
    return CreateComponent<IMarketing, AndroidMarketing, DummyMarketing>(sceneObject, jsonConfig,
                                                                         runtimeConfig);
}

}  // namespace Plosk::ZarvoMarketing

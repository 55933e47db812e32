/*
 * Connects the store interface to its Android plug-in. Requests go out through `CallStatic` and
 * return without a result; the answers come back later as named messages, which `ReceiveMessage`
 * parses and raises as the interface's events. One message is different:
 * `AndroidInAppPurchaseOnCall` carries a command for the alternative store, and `UdpInAppPurchase`
 * answers it with a failure. The factory hands `CreateComponent` both the Android class and a
 * dummy whose requests do nothing.
 */
#include "sdk/iap/in_app_purchase.h"

#include "sdk/bridge/java_plugin_component.h"

namespace Plosk::ZarvoIAP {
namespace {

/// The alternative store, which this build leaves out: each of its requests is answered with a failure.
class UdpInAppPurchase {
public:
    void OnAndroidCall(const std::string& command) {
        static const std::map<std::string, const char*> CALLBACKS = {
            {"connect", "onConnectCallback"},
            {"queryProducts", "onQueryProductsCallback"},
            {"requestPurchase", "onRequestPurchaseCallback"},
            {"consumePurchase", "onConsumePurchaseCallback"},
            {"restorePurchases", "onRestorePurchasesCallback"},
        };
        // An unknown command is dropped before any Java object is looked up.
        const auto callback = CALLBACKS.find(command);
        if (callback == CALLBACKS.end()) {
            return;
        }
        // Fetched at the first known command and then kept. If the result is null, the next
        // command tries again.
        if (!_javaImpl) {
            _javaImpl = NativePlatform::Installed()
                            .Java->FindClass("plosk.zarvoiap.udp.UdpIAPImpl")
                            ->Call("getInstance")
                            .As<JavaRef>();
        }
        if (_javaImpl) {
            // For `connect` this calls `onConnectCallback` with false, the reason and an empty
            // value, so the Java side gets an answer instead of waiting for one.
            _javaImpl->Call(callback->second, {false, "ENABLE_ZARVOIAP_UDP is not defined", NativeValue()});
        }
    }

private:
    JavaRef _javaImpl;
};

class AndroidInAppPurchase final : public AJavaPluginComponent,
                                   public IInAppPurchase,
                                   public IMessageReceiver {
public:
    AndroidInAppPurchase()
        : AJavaPluginComponent({"plosk.zarvoiap.engine.EngineInAppPurchaseFactory", "createInAppPurchase",
                                "plosk.zarvoiap.engine.EngineMarshallingUtil"}) {}

    void Initialize(const std::string& jsonConfig, const OptionalMap& runtimeConfig) {
        CreatePlugin({Name(), jsonConfig, JsonOrEmpty(runtimeConfig)});
    }

    // Returns its result directly, unlike the requests below, whose answers arrive as events.
    OptionalText GetConsumeRequestBody(const OptionalText& consumeId, const OptionalText& productId) {
        return CallStatic("internal_getConsumeRequestBody", {consumeId, productId}).TryAs<std::string>();
    }

private:
    // These overrides are private, so they are reached through `IInAppPurchase` only. Code that
    // holds the concrete type uses `Initialize` and `GetConsumeRequestBody`.
    void Dispose() override { DestroyComponent(); }
    void SetUserID(const std::string& userID) override { CallStatic("setUserID", {userID}); }
    void RestorePurchases() override { CallStatic("restorePurchases"); }
    void QueryProducts(const std::vector<std::string>& productIds) override {
        CallStatic("queryProducts", {productIds});
    }
    void RequestPurchase(const std::string& productId) override {
        CallStatic("requestPurchase", {productId});
    }

    void ConsumePurchase(const std::string& consumeId, Decimal priceInUsd,
                         const OptionalMap& extra) override {
        // The price crosses to Java as a double, so a decimal such as 0.1 arrives as the nearest
        // binary value.
        CallStatic("consumePurchase", {consumeId, priceInUsd.ToDouble(), JsonOrEmpty(extra)});
    }

    void QuerySubscriptions() override { CallStatic("querySubscriptions"); }
    void QuerySubscriptionAwards() override { CallStatic("querySubscriptionAwards"); }
    void QueryNotifications() override { CallStatic("queryNotifications"); }
    void ConsumeNotification(const std::string& notificationId) override {
        CallStatic("consumeNotification", {notificationId});
    }

    // The method names must match the plug-in's exactly; others are ignored without a sign.
    // Parsing comes before the event is raised, so a malformed text throws and no listener runs.
    // The record is a temporary that lasts only for the call, so a listener that needs it later
    // must copy it.
    void ReceiveMessage(std::string_view method, std::string_view text) override {
        using namespace MarshallingUtil;
        if (method == "AndroidInAppPurchaseOnPurchaseEvent") {
            PurchaseEventReceived(PurchaseEventFromString(text));
        } else if (method == "AndroidInAppPurchaseOnQueryEvent") {
            QueryEventReceived(QueryEventFromString(text));
        } else if (method == "AndroidInAppPurchaseOnQuerySubscriptionsEvent") {
            QuerySubscriptionsEventReceived(QuerySubscriptionsEventFromString(text));
        } else if (method == "AndroidInAppPurchaseOnQuerySubscriptionAwardsEvent") {
            QuerySubscriptionAwardsEventReceived(QuerySubscriptionAwardsEventFromString(text));
        } else if (method == "AndroidInAppPurchaseOnQueryNotificationsEvent") {
            QueryNotificationsEventReceived(QueryNotificationsEventFromString(text));
        } else if (method == "AndroidInAppPurchaseOnCall") {
            OnCall(CallDataFromString(text));
        }
    }

    void OnCall(const JsonMap& call) {
        // The caller is checked first, so a call meant for something other than `udp` is ignored
        // even if it lacks `cmd` or `params`.
        const auto* caller = Require(FindMember(call, "caller")).As<std::string>();
        if (caller == nullptr || *caller != "udp") {
            return;
        }
        const std::string& command = Require(Require(FindMember(call, "cmd")).As<std::string>());
        // Checked for presence and kind only; the command alone is passed on.
        RequireArgument(Require(FindMember(call, "params")).As<JsonMap>(), "params");
        _udpIapImpl.OnAndroidCall(command);
    }

    UdpInAppPurchase _udpIapImpl;
};

// Inherits the interface's empty requests, so none of them raises an event. It is no scene
// component, so `Dispose` has only the object itself to expire.
class DummyInAppPurchase final : public Object, public IInAppPurchase {
    void Dispose() override { Expire(); }
};

}  // namespace

Ref<IInAppPurchase> ZarvoIAPFactory::CreateInAppPurchase(const Ref<SceneObject>& sceneObject,
                                                         const std::string& jsonConfig,
                                                         const OptionalMap& runtimeConfig) {
    return CreateComponent<IInAppPurchase, AndroidInAppPurchase, DummyInAppPurchase>(sceneObject, jsonConfig,
                                                                                     runtimeConfig);
}

OptionalText ZarvoValidationServiceHelper::GetConsumeRequestBody(IInAppPurchase& component,
                                                                 const OptionalText& consumeId,
                                                                 const OptionalText& productId) {
    // The cast is to a reference, so the dummy causes an exception instead of a null. It has to
    // stand in this file, because the Android class is visible nowhere else.
    return dynamic_cast<AndroidInAppPurchase&>(component).GetConsumeRequestBody(consumeId, productId);
}

}  // namespace Plosk::ZarvoIAP

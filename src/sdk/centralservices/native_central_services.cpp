/*
 * Carries the central services calls to a native library and brings its JSON messages back to
 * callbacks and events. Create chooses between this component and the dummy; CreateNative adds the
 * component and then runs Initialize, which obtains the handle that later calls pass first.
 * Requests with a callback also send an id, by which ReceiveMessage's handlers find that callback
 * again. Consent progress and trigger messages raise events instead, and custom actions are
 * matched by action name.
 */
#include "sdk/bridge/marshalling.h"
#include "sdk/bridge/native_platform.h"
#include "sdk/centralservices/central_services.h"

namespace Plosk::ZarvoCentralServices {
namespace {

/// The members that are texts; others are left out.
TextMap TextMembersOf(const JsonResult& json) {
    // Converts all members first, then looks each key up in the original JSON, because the
    // converted map no longer shows the type. From {"a": "x", "b": 3} only "a" remains.
    TextMap texts = TextMapOf(json);
    std::erase_if(texts, [&json](const auto& entry) { return !json[entry.first].IsString(); });
    return texts;
}

/// Forwards to the native library. Requests are numbered, and each keeps its callback until it is answered.
///
/// Requests and replies both run on the main thread, where callbacks live, so the tables need no lock and the
/// counter no atomics.
class NativeZarvoCentralServices final : public Component,
                                         public IZarvoCentralServices,
                                         public IMessageReceiver {
public:
    void Initialize(const std::string& jsonConfig, const OptionalMap& runtimeConfig) {
        // Goes to the library directly, since the member Call would put a handle in front that
        // does not exist yet. Name() tells the library which scene object its messages are for.
        _nativeService = _library
                             ->Call("ZarvoCentralServices_createCentralServices",
                                    {jsonConfig, JsonArg(runtimeConfig), Name()})
                             .As<int64_t>();
    }

private:
    // Keyed by the request id as text, the form in which a reply brings it back.
    template <class Signature>
    using Table = std::map<std::string, Callback<Signature>>;

    void Dispose() override { DestroyComponent(); }

    void OnDestroy() override {
        // Passes the handle on and zeroes the field in one step, so the component does not keep a
        // handle to a destroyed service.
        _library->Call("ZarvoCentralServices_destroy", {std::exchange(_nativeService, 0)});
    }

    void SetUserID(const std::string& userID) override { Call("ZarvoCentralServices_setUserID", {userID}); }
    int32_t GetDeviceTier() override { return Call("ZarvoCentralServices_getDeviceTier").As<int32_t>(); }
    std::string GetIdentityPin() override {
        return Call("ZarvoCentralServices_getIdentityPin").As<std::string>();
    }
    void TriggerEvent(const std::string& evt) override { Call("ZarvoCentralServices_triggerEvent", {evt}); }

    std::optional<PrivacyResponseStatus> GetPrivacyResponseStatus(PrivacyType type) override {
        // Enums cross the bridge as numbers in both directions, so the order of their enumerators
        // is part of the contract with the library. GDPR is sent as 2, and an applyType of 2 comes
        // back as GDPR_APPLIES. Inserting an enumerator in the middle would shift the meaning of
        // those after it.
        const JsonResult json = AJson::ParseString(
            Call("ZarvoCentralServices_getPrivacyResponseStatus", {static_cast<int32_t>(type)})
                .As<std::string>());
        return PrivacyResponseStatus{
            PrivacyApplyType{json["applyType"].AsInt32()}, PrivacyApplyStatus{json["applyStatus"].AsInt32()},
            UserResponseType{json["responseType"].AsInt32()},
            UserResponseStatus{json["responseStatus"].AsInt32()}, UserAgeStatus{json["ageStatus"].AsInt32()}};
    }

    void RegisterCustomActionHandler(const std::string& action, CustomActionHandler h) override {
        if (action.empty()) {
            throw std::invalid_argument("action");
        }
        RequireArgument(h, "h");
        // try_emplace leaves an existing handler in place, and the throw comes before the native
        // call, so the library is not told of a duplicate. The handler is stored first, so that an
        // action arriving right after registration finds it.
        if (!_customActionHandlers.try_emplace(action, std::move(h)).second) {
            throw std::logic_error("Handler for " + action + " has already been registered");
        }
        Call("ZarvoCentralServices_registerCustomActionHandler", {action, Name()});
    }

    void AddIdentity(const std::string& idKey, const std::string& idValue) override {
        Call("ZarvoCentralServices_ZarvoID_addIdentity", {idKey, idValue});
    }

    void UpdateValue(const UpdateValueInput& val) override {
        // The entry point takes these by position, so their order must stay. Fields that were not
        // set, such as the map key of a plain value, go over as null.
        Call("ZarvoCentralServices_ProfileService_updateValue",
             {val.mName, val.mColType, val.mMapKey, val.mValType, val.mVal, val.mOp});
    }

    void GetTag(const std::string& tagName, const OptionalText& currentTag, TagCallback tagCallback,
                PayloadCallback payloadCallback) override {
        RequireArgument(tagCallback, "tagCallback");
        RequireArgument(payloadCallback, "payloadCallback");
        // One id serves both tables, because the tag and its payload arrive as separate messages.
        // The third request made, for example, is kept under "3" in each. Both entries are in
        // place before the library hears of the request.
        const std::string id = Expect(_tagDelegates, tagCallback);
        _payloadDelegates[id] = std::move(payloadCallback);
        Call("ZarvoCentralServices_Tags_getTag", {id, tagName, currentTag, Name()});
    }

    void ConsentFormOverrides(const std::optional<TextMap>& overrideText) override {
        Call("ZarvoCentralServices_Consent_consentFormOverrides", {JsonArg(overrideText)});
    }

    void Show(const std::string& placement) override {
        // Takes no id: progress comes back through OnShowConsent and reaches whoever listens to
        // ShowConsentReceived.
        Call("ZarvoCentralServices_Consent_show", {placement, Name()});
    }

    bool IsSettingsUIInteractable() override {
        // The library gives truths as 32-bit integers, so anything but zero counts as true.
        return Call("ZarvoCentralServices_Consent_isSettingsUIInteractable").As<int32_t>() != 0;
    }

    bool IsInternalTargetedAdsUIInteractable() override {
        return Call("ZarvoCentralServices_Consent_isInternalTargetedAdsUIInteractable").As<int32_t>() != 0;
    }

    void RequestPin(const std::string& email, EVSCallback callback) override {
        // Expect runs while the argument list is built, so the callback is in its table before the
        // library can answer.
        Call("ZarvoCentralServices_EVS_requestPin", {Expect(_evsDelegates, callback), email, Name()});
    }

    void VerifyPin(const std::string& pin, const std::string& email, EVSCallback callback) override {
        Call("ZarvoCentralServices_EVS_verifyPin", {Expect(_evsDelegates, callback), pin, email, Name()});
    }

    void CheckState(EVSCallback callback) override {
        Call("ZarvoCentralServices_EVS_checkState", {Expect(_evsDelegates, callback), Name()});
    }

    void RequestAccountOperation(AccountAction action, AccountCallback callback,
                                 const std::optional<TextMap>& extraIds) override {
        Call("ZarvoCentralServices_Account_requestAccountOperation",
             {Expect(_accountDelegates, callback), static_cast<int32_t>(action), JsonArg(extraIds), Name()});
    }

    // Takes the arguments by value because it changes them: {userID} becomes {handle, userID}.
    // Entry points that act on an existing service go through here, except the one that destroys
    // it.
    NativeValue Call(std::string_view entryPoint, NativeArguments arguments = {}) {
        arguments.insert(arguments.begin(), _nativeService);
        return _library->Call(entryPoint, arguments);
    }

    /// Keeps the callback under a new request id, and gives that.
    template <class Signature>
    std::string Expect(Table<Signature>& table, const Callback<Signature>& callback) {
        // Checked before the counter moves, so a rejected request uses up no id and leaves no
        // entry.
        RequireArgument(callback, "callback");
        // The counter is shared by all the tables, so an id is not reused between kinds of
        // request. The first one is "1".
        const std::string id = std::to_string(++_idCounter);
        table[id] = callback;
        return id;
    }

    /// Takes out the callback of the request that is answered, which keeps its owner alive until then. Empty
    /// for a reply to no request. A callback kept after its answer would keep the screen that asked alive for
    /// the whole run; the library answers each of these requests once, so a second answer is dropped.
    template <class Signature>
    static Callback<Signature> CallbackOf(Table<Signature>& table, const JsonResult& reply) {
        const auto entry = table.find(TextOf(reply["id"]));
        if (entry == table.end()) {
            return nullptr;
        }
        // Moved out and erased before the caller runs it. The callback may thus start a new
        // request, which adds to the same table, without disturbing the entry it came from.
        Callback<Signature> callback = std::move(entry->second);
        table.erase(entry);
        return callback;
    }

    void ReceiveMessage(std::string_view method, std::string_view text) override {
        using Self = NativeZarvoCentralServices;
        // Built once, on the first message. The keys are views of string literals, which live as
        // long as the program, and must match the names the library sends. A new kind of message
        // needs an entry here as well as its handler.
        static const std::map<std::string_view, void (Self::*)(const JsonResult&)> REPLIES = {
            {"OnTagReceived", &Self::OnTagReceived},
            {"OnPayloadReceived", &Self::OnPayloadReceived},
            {"OnEVSCallback", &Self::OnEVSCallback},
            {"OnAccountCallback", &Self::OnAccountCallback},
            {"OnShowConsent", &Self::OnShowConsent},
            {"OnConsentUpdate", &Self::OnConsentUpdate},
            {"OnShowTriggerEvent", &Self::OnShowTriggerEvent},
            {"OnDismissTriggerEvent", &Self::OnDismissTriggerEvent},
            {"OnCustomAction", &Self::OnCustomAction},
        };
        // The name is looked up before the text is parsed, so a message meant for another receiver
        // on the same object costs no parsing and cannot fail on its format.
        if (const auto reply = REPLIES.find(method); reply != REPLIES.end()) {
            (this->*reply->second)(AJson::ParseString(text));
        }
    }

    void OnTagReceived(const JsonResult& json) {
        CallbackOf(_tagDelegates, json)(TextOf(json["tag"]), TextOf(json["tagMetadata"]));
    }

    void OnPayloadReceived(const JsonResult& json) {
        // These values fill PayloadResult by position, so they must follow the order of its
        // fields.
        CallbackOf(_payloadDelegates, json)({TextOf(json["tagName"]), TextOf(json["payloadName"]),
                                             TextOf(json["payloadMetadata"]), TextOf(json["payloadPath"])});
    }

    void OnEVSCallback(const JsonResult& json) {
        CallbackOf(_evsDelegates, json)(TextOf(json["state"]), TextOf(json["error"]));
    }

    void OnAccountCallback(const JsonResult& json) {
        // The callback is already out of its table when the values are read, so an exception from
        // one of them would lose the answer. That is why the code goes through CodeOf.
        CallbackOf(_accountDelegates, json)({TextOf(json["status"]), CodeOf(json["code"]),
                                             TextOf(json["error"]), TextMembersOf(json["extra"])});
    }

    /// A code that no whole number of 32 bits holds is a reply that could not be read. It must still reach
    /// the caller, whose callback is out of the table by now and who may wait under a scrim.
    static AccountStatus::ErrorCode CodeOf(const JsonResult& code) {
        try {
            // 4003 becomes ErrorRequestTimedOut, while 5000000000 does not fit 32 bits and ends in
            // the catch below. A number that fits but has no enumerator is passed on unchanged.
            return AccountStatus::ErrorCode{code.AsInt32()};
        } catch (const std::overflow_error&) {
            return AccountStatus::ErrorCode::ErrorInvalidJsonResponse;
        }
    }

    void OnShowConsent(const JsonResult& json) {
        // Only a string counts as a failure, so listeners can test whether Error is present. An
        // empty string is still an error here.
        const OptionalError error =
            json["error"].IsString() ? OptionalError(TextOf(json["error"])) : std::nullopt;
        ShowConsentReceived({TextOf(json["status"]), error, TextOf(json["placement"])});
    }

    void OnConsentUpdate(const JsonResult& json) {
        const ConsentStatus status{
            .NoticeAccepted = json["noticeAccepted"].AsBoolean(),
            .UnderAge = json["underAge"].AsBoolean(),
            .PreExistingUnderAge = json["preExistingUnderAge"].AsBoolean(),
            .Teen = json["teen"].AsBoolean(),
            .BehavioralAdsAccepted = json["behavioralAdsAccepted"].AsBoolean(),
            .PersonalizationAccepted = json["personalizationAccepted"].AsBoolean(),
            .AppTrackingTransparencyApplies = json["appTrackingTransparencyApplies"].AsBoolean(),
            .AppTrackingTransparencyAccepted = json["appTrackingTransparencyAccepted"].AsBoolean(),
        };
        // Error is plain text in this result, so unlike in OnShowConsent a missing error and an
        // empty one are not told apart.
        ConsentUpdateReceived({.Placement = TextOf(json["placement"]),
                               .Error = TextOf(json["error"]),
                               .DoesGDPRApply = json["doesGDPRApply"].AsBoolean(),
                               .DoesCCPAApply = json["doesCCPAApply"].AsBoolean(),
                               .DoesAgeGateApply = json["doesAgeGateApply"].AsBoolean(),
                               .ConsentStatus = status});
    }

    void OnShowTriggerEvent(const JsonResult& json) { TriggerEventShown(TextOf(json["event"])); }
    void OnDismissTriggerEvent(const JsonResult& json) { TriggerEventDismissed(TextOf(json["event"])); }

    void OnCustomAction(const JsonResult& json) {
        const std::string action = TextOf(json["action"]);
        // The handler stays in the map after it runs, unlike a request's callback, because the
        // same action may come again.
        const auto handler = _customActionHandlers.find(action);
        if (handler == _customActionHandlers.end()) {
            throw std::logic_error("No handler for " + action);
        }
        handler->second({action, TextMembersOf(json["data"])});
    }

    // Fetched while the component is constructed, which throws when the library is missing; Create
    // therefore checks for it first. The shared pointer keeps the library loaded until OnDestroy
    // has made its last call.
    const std::shared_ptr<INativeLibrary> _library = NativePlatform::Installed().Library(DLLImportName);
    // Zero before Initialize and again after OnDestroy.
    int64_t _nativeService = 0;
    int64_t _idCounter = 0;
    // Callbacks waiting for an answer, by request id; only _customActionHandlers is keyed by
    // action name instead.
    std::map<std::string, TagCallback> _tagDelegates;
    std::map<std::string, PayloadCallback> _payloadDelegates;
    std::map<std::string, CustomActionHandler> _customActionHandlers;
    std::map<std::string, EVSCallback> _evsDelegates;
    std::map<std::string, AccountCallback> _accountDelegates;
};

}  // namespace

Ref<IZarvoCentralServices> ZarvoCentralServicesFactory::Create(const Ref<SceneObject>& sceneObject,
                                                               const std::string& jsonConfig,
                                                               const OptionalMap& runtimeConfig) {
    // Checked before the choice, so a missing scene object fails on a desktop too, where the dummy
    // would not need it.
    RequireArgument(sceneObject, "sceneObject");
    // A desktop has no library; its services answer as the dummy does.
    if (!NativePlatform::Installed().Libraries.contains(DLLImportName)) {
        return CreateDummy();
    }
    return CreateNative(sceneObject, jsonConfig, runtimeConfig);
}

Ref<IZarvoCentralServices> ZarvoCentralServicesFactory::CreateNative(const Ref<SceneObject>& sceneObject,
                                                                     const std::string& jsonConfig,
                                                                     const OptionalMap& runtimeConfig) {
    // The component must be on its scene object before Initialize, which sends that object's name
    // to the library.
    const auto services = sceneObject->AddComponent<NativeZarvoCentralServices>();
    services->Initialize(jsonConfig, runtimeConfig);
    return services;
}

}  // namespace Plosk::ZarvoCentralServices

/*
 * Carries customer support calls from C++ to a Java plug-in and brings its answer back. Each call
 * goes out as a static Java method found by name, with structured arguments turned into JSON. The
 * unread count does not come back from its query: it arrives as a text message, which is parsed
 * into an event and raised to the listeners. The factory hands out either the Android component or
 * a dummy behind the same interface.
 */
#include "sdk/support/customer_support.h"

#include "sdk/bridge/java_plugin_component.h"

namespace Plosk::ZarvoCustomerSupport {
namespace {

/// The reader is the component's own: the unread count is asked for every few seconds, and its answers are
/// read into the same room.
QueryNotificationCountEvent QueryNotificationCountEventFromString(JsonReader& reader, std::string_view text) {
    const JsonResult json = reader.Parse(text);
    QueryNotificationCountEvent event;
    event.Error = ErrorFromJsonObject(json["error"]);
    event.Count = json["count"].AsInt64();
    return event;
}

// Flattens each field's two entries into one string under the field's name. The first malformed
// field throws, and nothing encoded before it is returned.
JsonMap Encode(const CustomFields& fields) {
    JsonMap encoded;
    for (const auto& [name, field] : fields) {
        // The size test refuses extra keys as well: a field with type, value and label has size 3
        // and throws.
        if (field.size() != 2 || !field.contains("type") || !field.contains("value")) {
            throw std::invalid_argument(
                "SetMetadata fields error in encoding, must have type and value keys.");
        }
        // Type "n" and value "42" become "n:42". Neither part is escaped.
        encoded.emplace_back(name, field.at("type") + ":" + field.at("value"));
    }
    return encoded;
}

class AndroidCustomerSupport final : public AJavaPluginComponent,
                                     public ICustomerSupport,
                                     public IMessageReceiver {
public:
    // These names are matched against the Java side at run time, so a class or method renamed
    // there still compiles here.
    AndroidCustomerSupport()
        : AJavaPluginComponent({"plosk.zarvocustomersupport.engine.EngineCustomerSupportFactory",
                                "createCustomerSupport",
                                "plosk.zarvocustomersupport.engine.EngineMarshallingUtil"}) {}

    void Initialize(const std::string& jsonConfig, const OptionalMap& runtimeConfig) {
        CreatePlugin({Name(), jsonConfig, JsonOrEmpty(runtimeConfig)});
    }

private:
    void Dispose() override { DestroyComponent(); }
    bool HasScreens() const override { return true; }
    void Login(const UserInfo& info) override { CallStatic("login", {JsonArg(info)}); }
    /// To the plug-in, that is a login of nobody.
    void Logout() override { CallStatic("login"); }
    // The answer comes through ReceiveMessage, under a method name of its own.
    void QueryNotificationCount() override { CallStatic("queryNotificationCount"); }
    void ShowDefault(const OptionalMap& options) override { CallStatic("showDefault", {JsonArg(options)}); }
    void ShowFAQs(const OptionalMap& options) override { CallStatic("showFAQs", {JsonArg(options)}); }
    void ShowSingleFAQ(const std::string& faqID, const OptionalMap& options) override {
        CallStatic("showSingleFAQ", {faqID, JsonArg(options)});
    }
    void ShowFAQSection(const std::string& sectionID, const OptionalMap& options) override {
        CallStatic("showFAQSection", {sectionID, JsonArg(options)});
    }
    void ShowConversation(const OptionalMap& options) override {
        CallStatic("showConversation", {JsonArg(options)});
    }
    void Close() override { CallStatic("close"); }

    // The metadata is taken by value, so the engine version is added to a copy and the caller's
    // map stays as it was. Encode throws while the arguments are being built, so with a malformed
    // field the plug-in is not called at all.
    void SetMetadata(JsonMap metadata, const std::optional<JsonList>& tags,
                     const CustomFields& fields) override {
        AddMember(metadata, "engine_version", ENGINE_VERSION);
        CallStatic("setMetadata", {JsonArg(metadata), JsonArg(tags), JsonArg(Encode(fields))});
    }

    void SetLanguageCode(const OptionalText& languageCode) override {
        CallStatic("setLanguageCode", {languageCode});
    }
    void LogUserAction(const std::string& action) override { CallStatic("logUserAction", {action}); }
    void ClearUserActions() override { CallStatic("clearUserActions"); }

    void ReceiveMessage(std::string_view method, std::string_view text) override {
        // The name must match the sender's exactly; a message under any other name is dropped
        // without a word.
        if (method == "AndroidCustomerSupportOnQueryNotificationCount") {
            QueryNotificationCountEventReceived(QueryNotificationCountEventFromString(_countReader, text));
        }
    }

    JsonReader _countReader;
};

// Overrides nothing but the disposal, so every other call runs the interface's own body. A method
// added to the interface without one would make this class abstract.
class DummyCustomerSupport final : public Object, public ICustomerSupport {
    void Dispose() override { Expire(); }
};

}  // namespace

void UserInfo::WriteObject(JsonStringer& json) const {
    const std::string prefix = "ZJQ_LOGIN_INFO_";
    WriteMembers(json, {{prefix + "USERID", UserID},
                        {prefix + "NAME", UserName},
                        {prefix + "EMAIL", UserEmail},
                        {prefix + "JWT_TOKEN", JwtToken}});
}

// The names are capitalised here, while the parser above reads "count" and "error": this is not
// the form in which the plug-in's answer arrives.
void QueryNotificationCountEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"Count", Count}, {"Error", Error}});
}

Ref<ICustomerSupport> ZarvoCustomerSupportFactory::CreateCustomerSupport(const Ref<SceneObject>& sceneObject,
                                                                         const std::string& jsonConfig,
                                                                         const OptionalMap& runtimeConfig) {
    return CreateComponent<ICustomerSupport, AndroidCustomerSupport, DummyCustomerSupport>(
        sceneObject, jsonConfig, runtimeConfig);
}

}  // namespace Plosk::ZarvoCustomerSupport

// What the SDK's components hand the phone's plug-ins, and what they make of the plug-ins' messages.

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "sandbox/sdk/sdk_stand_ins.h"
#include "sdk/bridge/java_plugin_component.h"
#include "sdk/centralservices/central_services.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/json/json_parser.h"

namespace Plosk {
namespace {

using namespace testing;
using Revenue::KelvoSDK;
using Revenue::KelvoSDKComponent;

std::string TextOf(const NativeValue& value) {
    return value.As<std::string>();
}

class PluginBridges : public Test {
protected:
    PluginBridges() {
        using enum KelvoSDKComponent;
        std::filesystem::create_directories(_folder);
        _plugins.emplace(_folder);
        _runtime.emplace();
        // Each component gets a different mark in its configuration, so a text handed to the wrong
        // plug-in would be noticed.
        KelvoSDK::Instance().Initialize({{ZarvoCentralServices, R"({"c":"cs"})"},
                                         {ZarvoAnalytics, R"({"c":"an"})"},
                                         {ZarvoAppTracking, R"({"c":"at"})"},
                                         {ZarvoAds, R"({"c":"ad"})"},
                                         {ZarvoIAP, R"({"c":"iap"})"},
                                         {ZarvoMarketing, R"({"c":"mk"})"},
                                         {ZarvoCustomerSupport, R"({"c":"su"})"}},
                                        {});
    }
    ~PluginBridges() override {
        KelvoSDK::Instance().Dispose();
        _runtime.reset();
        _plugins.reset();
        std::filesystem::remove_all(_folder);
    }

    static KelvoSDK& Hub() { return KelvoSDK::Instance(); }
    Taviolo::Sandbox::SdkStandIns& Plugins() { return *_plugins; }
    /// Delivers a plug-in's message, as the next frame does.
    void Receive(std::string_view method, std::string_view text) {
        // Sending only queues the message, so the step is what delivers it before this method
        // returns.
        SendToSceneObject(KelvoSDK::OBJECT_NAME, method, text);
        _runtime->Step();
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / ("plugin-bridges-" + std::to_string(::getpid()));
    // Optional, so that the constructor can create the folder first and the destructor can end the
    // members in an order of its own.
    std::optional<Taviolo::Sandbox::SdkStandIns> _plugins;
    std::optional<Runtime> _runtime;
};

TEST_F(PluginBridges, TheRunTimeConfigurationGrowsAlongTheChainOfComponents) {
    // Central services comes first in the chain, so its run-time map, the second argument, is
    // still empty. The last argument is the scene object that replies are addressed to.
    const std::vector<NativeArguments> centralServices =
        Plugins().CentralServices->CallsOf("ZarvoCentralServices_createCentralServices");
    ASSERT_THAT(centralServices, SizeIs(1));
    EXPECT_THAT(centralServices[0],
                ElementsAre(NativeValue(std::string(R"({"c":"cs"})")), NativeValue(std::string("{}")),
                            NativeValue(std::string("KelvoSDK"))));

    // Analytics puts the engine's version and its own start into the map, for every component made later.
    const NativeArguments analytics = Plugins().Analytics->CallsOf("createAnalytics").at(0);
    ASSERT_THAT(analytics, SizeIs(2));
    EXPECT_EQ(TextOf(analytics[0]), R"({"c":"an"})");
    // Parsed instead of compared as text, because the start time differs from run to run.
    const JsonResult seen = AJson::ParseString(TextOf(analytics[1]));
    EXPECT_EQ(seen["engineVer"].AsString(), ENGINE_VERSION);
    EXPECT_TRUE(seen["preInitTime"].IsNumber());
    for (const auto& [standIn, create] : {std::pair{Plugins().AppTracking, "createAppTracking"},
                                          std::pair{Plugins().Marketing, "createMarketing"}}) {
        // These two take the object's name first and the run-time map third, unlike analytics,
        // which takes the map second and no name.
        const NativeArguments arguments = standIn->CallsOf(create).at(0);
        ASSERT_THAT(arguments, SizeIs(3)) << create;
        EXPECT_EQ(TextOf(arguments[0]), "KelvoSDK");
        EXPECT_EQ(AJson::ParseString(TextOf(arguments[2]))["engineVer"].AsString(), ENGINE_VERSION) << create;
    }

    // A map that holds the engine's version already is refused before anything is made.
    JsonMap taken{{"engineVer", "1"}};
    EXPECT_THROW(
        ZarvoAnalytics::ZarvoAnalyticsFactory::CreateZarvoAnalytics(Hub().GetSceneObject(), "{}", taken),
        std::invalid_argument);
    // The one call is the fixture's own, made while the hub was initialized.
    EXPECT_THAT(Plugins().Analytics->CallsOf("createAnalytics"), SizeIs(1));
}

TEST_F(PluginBridges, AbsentValuesReachThePlugInsAsEachComponentPassesThem) {
    const NativeValue none;
    ZarvoAppTracking::IZarvoAppTracking& tracking = *Hub().ZarvoAppTracking;
    // Decimal(499, 2) is 4.99 and reaches the plug-in as a double. The argument left out here
    // arrives as "{}", whereas TrackRevenueInUsd below passes null in its place.
    tracking.TrackRevenue(std::nullopt, Decimal(499, 2));
    EXPECT_THAT(Plugins().AppTracking->CallsOf("trackRevenue").back(),
                ElementsAre(none, NativeValue(4.99), NativeValue(std::string("{}"))));
    tracking.TrackRevenueInUsd(Decimal(2));
    EXPECT_THAT(Plugins().AppTracking->CallsOf("trackRevenueInUsd").back(),
                ElementsAre(none, NativeValue(2.0), none));
    // Leaving the second argument out and passing an absent one are different calls: the plug-in
    // sees one argument in the first case and two, the last of them null, in the second.
    tracking.LogEvent("named");
    tracking.LogEvent("extra", std::nullopt);
    EXPECT_THAT(Plugins().AppTracking->CallsOf("logEvent"),
                ElementsAre(ElementsAre(NativeValue(std::string("named"))),
                            ElementsAre(NativeValue(std::string("extra")), none)));
    tracking.SetGlobalProperty(std::nullopt, "v");
    EXPECT_THAT(Plugins().AppTracking->CallsOf("setGlobalProperty").back(),
                ElementsAre(none, NativeValue(std::string("v")), NativeValue(true)));
    // Counts the calls of every name, since this method must not reach the plug-in under any of
    // them.
    const uint64_t callsBefore = Plugins().AppTracking->CallCount();
    tracking.RegisterAppForAdNetworkAttribution();
    EXPECT_EQ(Plugins().AppTracking->CallCount(), callsBefore);

    ZarvoCustomerSupport::ICustomerSupport& support = *Hub().ZarvoCustomerSupport;
    ZarvoCustomerSupport::UserInfo info;
    info.UserID = "p-1";
    support.Login(info);
    // Logging out is a login call without arguments, which is why two calls are expected under
    // that name. In the first, only the field that was set is written.
    support.Logout();
    EXPECT_THAT(
        Plugins().Support->CallsOf("login"),
        ElementsAre(ElementsAre(NativeValue(std::string(R"({"ZJQ_LOGIN_INFO_USERID":"p-1"})"))), IsEmpty()));
    support.SetLanguageCode(std::nullopt);
    EXPECT_THAT(Plugins().Support->CallsOf("setLanguageCode").back(), ElementsAre(none));
    // An empty text stays a text on its way to the plug-in, and only the absent one becomes null.
    support.ShowSingleFAQ("", std::nullopt);
    EXPECT_THAT(Plugins().Support->CallsOf("showSingleFAQ").back(),
                ElementsAre(NativeValue(std::string()), none));

    ZarvoAnalytics::IZarvoAnalytics& analytics = *Hub().ZarvoAnalytics;
    // Analytics differs from the components above: absent texts go as empty ones, and the number
    // goes as the text "-5".
    analytics.LogEvent("n", "a", "b", "c", -5, std::nullopt, std::nullopt);
    EXPECT_THAT(
        Plugins().Analytics->CallsOf("logEvent").back(),
        ElementsAre(NativeValue(std::string("n")), NativeValue(std::string("a")),
                    NativeValue(std::string("b")), NativeValue(std::string("c")),
                    NativeValue(std::string("-5")), NativeValue(std::string()), NativeValue(std::string())));
    analytics.LogMissionStarted({.MissionId = "m"});
    // Stands for a number that was not set, so that a real 0 can be told from it.
    const NativeValue smallest(std::numeric_limits<int64_t>::min());
    EXPECT_THAT(
        Plugins().Analytics->CallsOf("logMissionStarted").back(),
        ElementsAre(NativeValue(std::string("m")), NativeValue(std::string()), NativeValue(std::string()),
                    smallest, smallest, smallest, NativeValue(std::string())));
}

/// The phone's Java, but for local frames, which it can be told to refuse.
class FrameRefusingJava final : public IJavaBridge {
public:
    explicit FrameRefusingJava(std::shared_ptr<IJavaBridge> java) : _java(std::move(java)) {}

    JavaRef Construct(std::string_view className) override { return _java->Construct(className); }
    JavaRef FindClass(std::string_view className) override { return _java->FindClass(className); }
    // When refusing, the wrapped bridge is not asked at all, so no frame is left open that would
    // need a pop.
    bool PushLocalFrame(int capacity) override { return !RefusesFrames && _java->PushLocalFrame(capacity); }
    void PopLocalFrame() override { _java->PopLocalFrame(); }
    // A failed PushLocalFrame leaves an exception pending in JNI, which the caller has to clear
    // before it goes on. Here the clearing is only counted.
    void ClearPendingException() override { ++ClearedExceptions; }

    bool RefusesFrames = false;
    int ClearedExceptions = 0;

private:
    std::shared_ptr<IJavaBridge> _java;
};

TEST_F(PluginBridges, ACallThatCannotHaveItsLocalFrameIsRefusedBeforeItReachesThePlugIn) {
    // Wraps the bridge after the fixture has made its components, so the test also needs a call to
    // look up the installed bridge when it is made, not when the component is.
    const auto java = std::make_shared<FrameRefusingJava>(NativePlatform::Installed().Java);
    NativePlatform::Installed().Java = java;
    java->RefusesFrames = true;
    EXPECT_THAT([] { Hub().ZarvoAppTracking->LogEvent("refused"); },
                ThrowsMessage<std::runtime_error>("Can't create a local frame"));
    EXPECT_THAT([] { Hub().ZarvoAnalytics->PerfSampleEnd("refused", std::nullopt); },
                ThrowsMessage<std::runtime_error>("Can't create a local frame"));
    // One for each of the two refused calls.
    EXPECT_EQ(java->ClearedExceptions, 2);
    EXPECT_THAT(Plugins().AppTracking->CallsOf("logEvent"), IsEmpty());
    EXPECT_THAT(Plugins().Analytics->CallsOf("perfSampleEnd"), IsEmpty());

    // The calls that take no frame go on.
    Hub().ZarvoAnalytics->SetUserIdentifier("p-2");
    EXPECT_THAT(Plugins().Analytics->CallsOf("setUserIdentifier"),
                Contains(ElementsAre(NativeValue(std::string("p-2")))));
    java->RefusesFrames = false;
    Hub().ZarvoAppTracking->LogEvent("allowed");
    // Only the allowed call is there; the refused one was not kept back and sent later.
    EXPECT_THAT(Plugins().AppTracking->CallsOf("logEvent"), SizeIs(1));
}

TEST_F(PluginBridges, MetadataOfASupportRequestCarriesTheEngineVersionAndWellFormedFields) {
    ZarvoCustomerSupport::ICustomerSupport& support = *Hub().ZarvoCustomerSupport;
    // Both calls below pass this same map. The engine's version must not be added to the map
    // itself, since a map that already holds it is refused.
    const JsonMap metadata{{"level", 3}};
    support.SetMetadata(metadata, std::nullopt, {});
    // A field's type and value are joined by a colon, so number and 12 become "number:12".
    support.SetMetadata(metadata, JsonList{"vip"}, {{"spend", {{"type", "number"}, {"value", "12"}}}});
    const std::vector<NativeArguments> sent = Plugins().Support->CallsOf("setMetadata");
    ASSERT_THAT(sent, SizeIs(2));
    const std::string withVersion =
        std::string(R"({"level":3,"engine_version":")") + ENGINE_VERSION + R"("})";
    EXPECT_THAT(sent[0],
                ElementsAre(NativeValue(withVersion), NativeValue(), NativeValue(std::string("{}"))));
    EXPECT_THAT(sent[1], ElementsAre(NativeValue(withVersion), NativeValue(std::string(R"(["vip"])")),
                                     NativeValue(std::string(R"({"spend":"number:12"})"))));

    // The first lacks a value and the second has a key too many: a field needs exactly the two
    // keys.
    const ZarvoCustomerSupport::CustomFields malformed[] = {
        {{"spend", {{"type", "number"}}}},
        {{"spend", {{"type", "number"}, {"value", "12"}, {"unit", "usd"}}}},
    };
    for (const auto& fields : malformed) {
        EXPECT_THAT([&] { support.SetMetadata(metadata, std::nullopt, fields); },
                    ThrowsMessage<std::invalid_argument>(
                        "SetMetadata fields error in encoding, must have type and value keys."));
    }
    EXPECT_THROW(support.SetMetadata({{"engine_version", "mine"}}, std::nullopt, {}), std::invalid_argument);
    // Still the two calls from above, so each refusal came before the plug-in was called.
    EXPECT_THAT(Plugins().Support->CallsOf("setMetadata"), SizeIs(2));
}

TEST_F(PluginBridges, PlugInMessagesBecomeRecordsOrFailWithoutAnEvent) {
    std::vector<std::string> errors;
    // Collects the logged texts until the test ends. The exact list at the bottom therefore also
    // shows that the well-formed messages logged nothing.
    const Engine::LogHook hook(
        [&](Engine::LogSeverity, std::string_view text) { errors.emplace_back(text); });
    std::vector<ZarvoAds::Reward> rewards;
    Hub().ZarvoAds->RewardReceived.Add(
        {Unowned, [&](const ZarvoAds::Reward& reward) { rewards.push_back(reward); }});
    std::vector<ZarvoAds::PlacementEvent> placements;
    Hub().ZarvoAds->PlacementEventReceived.Add(
        {Unowned, [&](const ZarvoAds::PlacementEvent& event) { placements.push_back(event); }});
    std::vector<ZarvoMarketing::DynamicLinkEvent> links;
    Hub().ZarvoMarketing->DynamicLinkEventReceived.Add(
        {Unowned, [&](const ZarvoMarketing::DynamicLinkEvent& event) { links.push_back(event); }});
    std::vector<ZarvoCustomerSupport::QueryNotificationCountEvent> counts;
    Hub().ZarvoCustomerSupport->QueryNotificationCountEventReceived.Add(
        {Unowned,
         [&](const ZarvoCustomerSupport::QueryNotificationCountEvent& event) { counts.push_back(event); }});

    const std::string reward =
        R"("identifier":"r","placement":"*","advertisementType":"rewardedInterstitial","item":"gems")";
    // Zero is the smallest amount that passes, and -1 is refused. The third message lacks several
    // members, but its log entry names only the placement.
    Receive("AndroidAdvertisingOnRewardReceived", "{" + reward + R"(,"amount":0})");
    Receive("AndroidAdvertisingOnRewardReceived", "{" + reward + R"(,"amount":-1})");
    Receive("AndroidAdvertisingOnRewardReceived", R"({"identifier":"r","amount":3})");
    ASSERT_THAT(rewards, SizeIs(1));
    EXPECT_EQ(rewards[0].Amount, 0);

    Receive("AndroidAdvertisingOnPlacementEvent",
            R"({"advertisementType":"interstitial","placement":"*","status":"showFinished",)"
            R"("error":{"t":"NoFill","m":"nothing to show"}})");
    Receive("AndroidAdvertisingOnPlacementEvent",
            R"({"advertisementType":"interstitial","status":"expired"})");
    ASSERT_THAT(placements, SizeIs(1));
    ASSERT_TRUE(placements[0].Error);
    // The text is the message alone, without the "t" that came with it.
    EXPECT_STREQ(placements[0].Error->what(), "nothing to show");
    // Has to stand before the call to GetReward, which may itself be recorded. It shows that
    // handling a reward message did not ask the plug-in for one.
    EXPECT_THAT(Plugins().Ads->CallsOf("getReward"), IsEmpty());
    EXPECT_EQ(Hub().ZarvoAds->GetReward("rewardedInterstitial", "*"), std::nullopt);

    // Query values become texts, so 7 turns into "7" and null into an empty text. The missing
    // launch link reads as an empty one, and an error that is a text instead of an object counts
    // as no error.
    Receive(
        "AndroidMarketingOnDynamicLinkEvent",
        R"({"deepLink":{"fullUrl":"taviolo://store","query":{"id":7,"tab":"gems","x":null}},"error":"odd"})");
    Receive("AndroidMarketingOnDynamicLinkEvent", R"({"deepLink": )");
    ASSERT_THAT(links, SizeIs(1));
    EXPECT_EQ(links[0].DeepLink.FullUrl, "taviolo://store");
    EXPECT_EQ(links[0].DeepLink.Query, (TextMap{{"id", "7"}, {"tab", "gems"}, {"x", ""}}));
    EXPECT_EQ(links[0].LaunchLink.FullUrl, "");
    EXPECT_FALSE(links[0].Error);

    Receive("AndroidCustomerSupportOnQueryNotificationCount", R"({"count":4,"error":{"m":"offline"}})");
    ASSERT_THAT(counts, SizeIs(1));
    EXPECT_EQ(counts[0].Count, 4);
    ASSERT_TRUE(counts[0].Error);
    // An error without a "t" is still reported, and its text then starts with the colon.
    EXPECT_STREQ(counts[0].Error->what(), ": offline");

    // Each message that could not be read is logged by its name and its fault, and the game goes on.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("OnRewardReceived failed: amount must be positive."),
                                    HasSubstr("OnRewardReceived failed: Value cannot be null: placement"),
                                    HasSubstr("OnPlacementEvent failed: Value cannot be null: placement"),
                                    HasSubstr("OnDynamicLinkEvent failed: Expected value, got Eof")));
}

TEST(SdkHub, FansOutOnlyToTheComponentsItWasGivenAndStartsAnewAfterItsEnd) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sdk-hub-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        Taviolo::Sandbox::SdkStandIns plugins(folder);
        Runtime runtime;
        KelvoSDK& hub = KelvoSDK::Instance();
        hub.Initialize({{KelvoSDKComponent::ZarvoAds, "{}"}, {KelvoSDKComponent::ZarvoIAP, "{}"}}, {});
        EXPECT_TRUE(hub.ZarvoAds && hub.ZarvoIAP);
        EXPECT_FALSE(hub.ZarvoAnalytics || hub.ZarvoCentralServices || hub.ZarvoAppTracking ||
                     hub.ZarvoMarketing || hub.ZarvoCustomerSupport);

        // Of the two components present, the store is the one checked for the user's id, and ads
        // for the custom properties.
        hub.SetUserID("p-3");
        EXPECT_THAT(plugins.Store->CallsOf("setUserID"),
                    ElementsAre(ElementsAre(NativeValue(std::string("p-3")))));
        hub.SetCustomProperties({{"usageSharing", false}});
        EXPECT_THAT(plugins.Ads->CallsOf("setCustomProperties"),
                    ElementsAre(ElementsAre(NativeValue(std::string(R"({"usageSharing":false})")))));
        // A setting the hub does not know is passed on to nobody, so the count stays at the one
        // call made above.
        hub.SetPrivacyStatus(static_cast<Revenue::PrivacySetting>(7), true);
        EXPECT_THAT(plugins.Ads->CallsOf("setCustomProperties"), SizeIs(1));
        // Without analytics there is nobody to ask.
        EXPECT_FALSE(hub.GetPrivacyStatus(Revenue::PrivacySetting::usageSharing));
        EXPECT_EQ(hub.GetCustomProperties(), std::nullopt);

        // Kept past the hub's end, to be compared with the scene object of the next hub.
        const Engine::Ref<SceneObject> first = hub.GetSceneObject();
        hub.Dispose();
        EXPECT_THAT(plugins.Ads->CallsOf("destroy"), SizeIs(1));
        // After Dispose, Instance answers with a fresh hub: a new scene object under the same name
        // and no components until it is initialized. It is disposed of in turn while the runtime
        // still exists.
        KelvoSDK& next = KelvoSDK::Instance();
        EXPECT_NE(next.GetSceneObject(), first);
        EXPECT_EQ(next.GetSceneObject()->Name(), "KelvoSDK");
        EXPECT_FALSE(next.ZarvoAds);
        next.Dispose();
    }
    std::filesystem::remove_all(folder);
}

TEST(CentralServicesReplies, EachReachesTheCallbackOfItsRequestOnceAndAnUnreadableCodeStillAnswers) {
    using namespace ZarvoCentralServices;
    const auto library = std::make_shared<Taviolo::Sandbox::StandIn>();
    // Replaces the whole set of libraries with one that only records, so the replies come from the
    // test itself. This is global state, hence the reset at the end.
    NativePlatform::Installed().Libraries = {{DLLImportName, library}};
    {
        Runtime runtime;
        // The object must bear this name, because the replies below are sent to it.
        const Engine::Ref<IZarvoCentralServices> services =
            ZarvoCentralServicesFactory::Create(SceneObject::Create("KelvoSDK"), "{}", std::nullopt);
        std::vector<std::string> tags;
        std::vector<AccountStatus> statuses;
        services->Tags().GetTag(
            "launch_variants", std::nullopt,
            {Unowned, [&](const std::string& tag, const std::string&) { tags.push_back(tag); }},
            {Unowned, [](const PayloadResult&) {}});
        services->Account().RequestAccountOperation(
            AccountAction::DELETE,
            {Unowned, [&](const AccountStatus& status) { statuses.push_back(status); }});
        // The first argument is the request's id and the last the object to answer. Tags and
        // accounts draw their ids from one sequence, so the account request below gets "2".
        EXPECT_THAT(library->CallsOf("ZarvoCentralServices_Tags_getTag"),
                    ElementsAre(ElementsAre(NativeValue(std::string("1")),
                                            NativeValue(std::string("launch_variants")), NativeValue(),
                                            NativeValue(std::string("KelvoSDK")))));
        ASSERT_THAT(library->CallsOf("ZarvoCentralServices_Account_requestAccountOperation"),
                    ElementsAre(ElementsAre(NativeValue(std::string("2")), NativeValue(int32_t{1}),
                                            NativeValue(), NativeValue(std::string("KelvoSDK")))));

        // The first reply uses up the callback of request 1, so the second finds none, and id 9
        // was never given out.
        for (const char* reply :
             {R"({"id":"1","tag":"b"})", R"({"id":"1","tag":"c"})", R"({"id":"9","tag":"d"})"}) {
            SendToSceneObject("KelvoSDK", "OnTagReceived", reply);
        }
        // The code is too large for any 64-bit integer. The status still arrives, with an error
        // code in place of the unreadable number, and Extra keeps only the members that are texts,
        // so tries is dropped.
        SendToSceneObject("KelvoSDK", "OnAccountCallback",
                          R"({"id":"2","status":"INVALID","code":99999999999999999999,"error":"?",)"
                          R"("extra":{"ticket":"t-1","tries":2}})");
        runtime.Step();
        EXPECT_THAT(tags, ElementsAre("b"));
        ASSERT_THAT(statuses, SizeIs(1));
        EXPECT_EQ(statuses[0].Status, "INVALID");
        EXPECT_EQ(statuses[0].Code, AccountStatus::ErrorCode::ErrorInvalidJsonResponse);
        EXPECT_EQ(statuses[0].Extra, (TextMap{{"ticket", "t-1"}}));
    }
    // Done after the block, when the services and the runtime that use the library are gone.
    NativePlatform::Installed() = {};
}

}  // namespace
}  // namespace Plosk

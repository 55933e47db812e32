#include "sdk/analytics/analytics.h"

#include <limits>

#include "engine/core/format.h"
#include "engine/scene/time.h"
#include "sdk/bridge/java_plugin_component.h"

namespace Plosk::ZarvoAnalytics {
namespace {

int64_t ValueOrMin(OptionalNumber number) {
    return number.value_or(std::numeric_limits<int64_t>::min());
}

NativeArguments WithContext(NativeArguments arguments, const MissionContext& context) {
    arguments.insert(arguments.end(), {context.MissionId, context.MissionType, context.MissionTier,
                                       ValueOrMin(context.HcBalance), ValueOrMin(context.ScBalance),
                                       ValueOrMin(context.SecondsInGame), JsonOrEmpty(context.UserData)});
    return arguments;
}

class AndroidZarvoAnalytics final : public AJavaPluginComponent, public IZarvoAnalytics {
public:
    AndroidZarvoAnalytics()
        : AJavaPluginComponent({"zarvo.plugins.zarvoanalytics.engine.EngineAnalyticsFactory",
                                "createAnalytics",
                                "zarvo.plugins.zarvoanalytics.engine.EngineAnalyticsUtil"}) {}

    void Initialize(const std::string& jsonConfig, JsonMap& runtimeConfig) {
        if (FindMember(runtimeConfig, "preInitTime") == nullptr) {
            runtimeConfig.emplace_back("preInitTime", Time::UnscaledNowS());
        }
        CreatePlugin({jsonConfig, JsonOrEmpty(runtimeConfig)}, CreateFrame::Local);
    }

private:
    void Dispose() override { DestroyComponent(); }

    void LogEvent(const std::string& name, const std::string& st1, const std::string& st2,
                  const std::string& st3, OptionalNumber val, OptionalNumber level,
                  const OptionalMap& data) override {
        CallStaticInLocalFrame("logEvent", {name, st1, st2, st3, ToInvariantText(val), ToInvariantText(level),
                                            JsonOrEmpty(data)});
    }

    void LogInAppPurchaseInUsd(Decimal price, const std::string& sku,
                               const MissionContext& context) override {
        CallStaticInLocalFrame("logInAppPurchaseInUsd", WithContext({price.ToDouble(), sku}, context));
    }

    void LogTutorialStepCompleted(const std::string& stepName, OptionalNumber stepNumber,
                                  const std::string& tutorialId, OptionalNumber secondsInGame,
                                  const OptionalMap& userData) override {
        CallStaticInLocalFrame(
            "logTutorialStepCompleted",
            {stepName, ValueOrMin(stepNumber), tutorialId, ValueOrMin(secondsInGame), JsonOrEmpty(userData)});
    }

    void LogMissionStarted(const MissionContext& context) override {
        CallStaticInLocalFrame("logMissionStarted", WithContext({}, context));
    }

    void LogMissionFailed(const std::string& failureReason, const MissionContext& context) override {
        CallStaticInLocalFrame("logMissionFailed", WithContext({failureReason}, context));
    }

    void LogMissionCompleted(const MissionContext& context) override {
        CallStaticInLocalFrame("logMissionCompleted", WithContext({}, context));
    }

    void LogCurrencySink(int64_t amount, const std::string& currencyName, const std::string& item,
                         const std::string& itemCategory, const MissionContext& context) override {
        CallStaticInLocalFrame("logCurrencySink",
                               WithContext({amount, currencyName, item, itemCategory}, context));
    }

    void LogCurrencySource(int64_t amount, const std::string& currencyName, const std::string& source,
                           const std::string& sourceType, const MissionContext& context) override {
        CallStaticInLocalFrame("logCurrencySource",
                               WithContext({amount, currencyName, source, sourceType}, context));
    }

    void LogAdvertisementOpportunity(const OptionalText& placement, const OptionalText& rewardItem,
                                     int64_t rewardAmount, bool missed,
                                     const OptionalMap& userData) override {
        CallStaticInLocalFrame("logAdvertisementOpportunity",
                               {placement, rewardItem, rewardAmount, missed, JsonOrEmpty(userData)});
    }

    void SetUserIdentifier(const OptionalText& userId) override { CallHandle("setUserIdentifier", {userId}); }
    OptionalText GetAnalyticsDeviceIdentifier() override { return AskText("getAnalyticsDeviceIdentifier"); }
    OptionalText GetAnalyticsApplicationName() override { return AskText("getAnalyticsApplicationName"); }
    OptionalText GetAnalyticsEnvironment() override { return AskText("getAnalyticsEnvironment"); }
    OptionalText GetRevenueIdentifier() override { return AskText("getRevenueIdentifier"); }
    OptionalText GetSessionIdentifier() override { return AskText("getSessionIdentifier"); }
    OptionalText AskText(const char* method) const { return CallHandle(method).TryAs<std::string>(); }

    std::optional<GeoLocation> GetGeoLocation() override {
        const auto answer = CallHandle("getGeoLocation").As<JavaRef>();
        if (!answer) {
            return std::nullopt;
        }
        GeoLocation location;
        location.IPAddress = answer->GetField("ipAddress").As<std::string>();
        location.CountryCode = answer->GetField("countryCode").As<std::string>();
        return location;
    }

    void PerfSampleStart(const OptionalText& placement, PerfType type,
                         const OptionalMap& extraData) override {
        CallStaticInLocalFrame("perfSampleStart",
                               {placement, static_cast<int32_t>(type), JsonOrEmpty(extraData)});
    }

    void PerfSampleEnd(const OptionalText& placement, const OptionalMap& extraData) override {
        CallStaticInLocalFrame("perfSampleEnd", {placement, JsonOrEmpty(extraData)});
    }

    PerfMeasure PerfGetValues() override {
        const auto answer = CallStatic("perfGetValue").As<JavaRef>();
        if (!answer) {
            return {};
        }
        const auto read = [&answer](const char* field) { return answer->GetField(field).As<double>(); };
        return {read("lastFPS"), read("averageFPS"), read("minFPS"), read("maxFPS"),
                read("time"),    read("startMem"),   read("maxMem"), read("currentMem")};
    }

    bool PerfSampleAction(const OptionalText& placement, PerfAction action) override {
        return CallStatic("perfSampleAction", {placement, static_cast<int32_t>(action)}).As<bool>();
    }

    void SetCustomProperties(const OptionalMap& properties) override {
        CallStaticInLocalFrame("setCustomProperties", {JsonOrEmpty(properties)});
    }

    OptionalMap GetCustomProperties() override {
        const auto answer = CallStatic("getCustomProperties").As<JavaRef>();
        if (!answer) {
            return std::nullopt;
        }
        JsonMap properties;
        for (const char* name : {"usageSharing", "internalTargetedAds"}) {
            properties.emplace_back(name, answer->GetField(name).As<bool>());
        }
        return properties;
    }
};

class DummyZarvoAnalytics final : public Object, public IZarvoAnalytics {
    void Dispose() override {}
};

}  // namespace

void GeoLocation::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"ipAddress", IPAddress}, {"countryCode", CountryCode}});
}

Ref<IZarvoAnalytics> ZarvoAnalyticsFactory::CreateZarvoAnalytics(const Ref<SceneObject>& sceneObject,
                                                                 const std::string& jsonConfig,
                                                                 JsonMap& runtimeConfig) {
    RequireArgument(sceneObject, "sceneObject");
    AddMember(runtimeConfig, "engineVer", ENGINE_VERSION);
    return CreateComponent<IZarvoAnalytics, AndroidZarvoAnalytics, DummyZarvoAnalytics>(
        sceneObject, jsonConfig, runtimeConfig);
}

}  // namespace Plosk::ZarvoAnalytics

#pragma once

#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoAnalytics {

using OptionalNumber = std::optional<int64_t>;

struct GeoLocation final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string IPAddress;
    std::string CountryCode;
};

/// One sample of performance.
struct PerfMeasure {
    static constexpr double MISSING = -1.0;

    double lastFPS = MISSING;
    double averageFPS = MISSING;
    double minFPS = MISSING;
    double maxFPS = MISSING;
    double time = MISSING;
    double startMem = MISSING;
    double maxMem = MISSING;
    double currentMem = MISSING;
};

enum class PerfType { TIME = 1, MEM = 2, FPS = 4, ALL = 7 };
enum class PerfAction { PAUSE, RESUME, DROP };

/// Where the player stands when a typed event happens.
struct MissionContext {
    std::string MissionId;
    std::string MissionType;
    std::string MissionTier;
    OptionalNumber HcBalance;
    OptionalNumber ScBalance;
    OptionalNumber SecondsInGame;
    OptionalMap UserData;
};

/// Telemetry. Without a plug-in it sends nothing and knows nothing.
class IZarvoAnalytics : public IDisposable {
public:
    virtual void LogEvent(const std::string& name, const std::string& st1, const std::string& st2,
                          const std::string& st3, OptionalNumber val, OptionalNumber level,
                          const OptionalMap& data) {}
    virtual void LogInAppPurchaseInUsd(Decimal price, const std::string& sku, const MissionContext& context) {
    }
    virtual void LogTutorialStepCompleted(const std::string& stepName, OptionalNumber stepNumber,
                                          const std::string& tutorialId, OptionalNumber secondsInGame,
                                          const OptionalMap& userData) {}
    virtual void LogMissionStarted(const MissionContext& context) {}
    virtual void LogMissionFailed(const std::string& failureReason, const MissionContext& context) {}
    virtual void LogMissionCompleted(const MissionContext& context) {}
    virtual void LogCurrencySink(int64_t amount, const std::string& currencyName, const std::string& item,
                                 const std::string& itemCategory, const MissionContext& context) {}
    virtual void LogCurrencySource(int64_t amount, const std::string& currencyName, const std::string& source,
                                   const std::string& sourceType, const MissionContext& context) {}
    virtual void LogAdvertisementOpportunity(const OptionalText& placement, const OptionalText& rewardItem,
                                             int64_t rewardAmount, bool missed, const OptionalMap& userData) {
    }

    virtual void SetUserIdentifier(const OptionalText& userId) {}
    virtual OptionalText GetAnalyticsDeviceIdentifier() { return {}; }
    virtual OptionalText GetAnalyticsApplicationName() { return {}; }
    virtual OptionalText GetAnalyticsEnvironment() { return {}; }
    virtual OptionalText GetRevenueIdentifier() { return {}; }
    virtual OptionalText GetSessionIdentifier() { return {}; }
    virtual std::optional<GeoLocation> GetGeoLocation() { return {}; }

    virtual void PerfSampleStart(const OptionalText& placement, PerfType type, const OptionalMap& extraData) {
    }
    virtual void PerfSampleEnd(const OptionalText& placement, const OptionalMap& extraData) {}
    virtual PerfMeasure PerfGetValues() { return {}; }
    virtual bool PerfSampleAction(const OptionalText& placement, PerfAction action) { return false; }

    /// The privacy switches "usageSharing" and "internalTargetedAds".
    virtual void SetCustomProperties(const OptionalMap& properties) {}
    virtual OptionalMap GetCustomProperties() { return {}; }
};

namespace ZarvoAnalyticsFactory {
/// Adds "engineVer" and "preInitTime" to the configuration, for the components that are made later too.
Ref<IZarvoAnalytics> CreateZarvoAnalytics(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                          JsonMap& runtimeConfig);
}  // namespace ZarvoAnalyticsFactory

}  // namespace Plosk::ZarvoAnalytics

#pragma once

#include "sandbox/sdk/plugins.h"

namespace Taviolo::Sandbox {

/// The plug-ins of a working phone, installed below the SDK for as long as this lives. They send nothing
/// anywhere.
class SdkStandIns {
public:
    explicit SdkStandIns(const std::filesystem::path& dataFolder);
    ~SdkStandIns();
    SdkStandIns(const SdkStandIns&) = delete;
    SdkStandIns& operator=(const SdkStandIns&) = delete;

    const std::shared_ptr<StoreStandIn> Store;
    const std::shared_ptr<AdsStandIn> Ads = std::make_shared<AdsStandIn>();
    const std::shared_ptr<AnalyticsStandIn> Analytics = std::make_shared<AnalyticsStandIn>();
    const std::shared_ptr<SupportStandIn> Support = std::make_shared<SupportStandIn>();
    const std::shared_ptr<CentralServicesStandIn> CentralServices =
        std::make_shared<CentralServicesStandIn>();
    const std::shared_ptr<StandIn> AppTracking = std::make_shared<StandIn>();
    const std::shared_ptr<StandIn> Marketing = std::make_shared<StandIn>();
};

}  // namespace Taviolo::Sandbox

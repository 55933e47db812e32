#pragma once

#include "sandbox/sdk/plugins.h"

namespace Taviolo::Sandbox {

class Server;

/// The plug-ins of a working phone, installed below the SDK for as long as this lives. They send nothing
/// anywhere.
class SdkStandIns {
public:
    explicit SdkStandIns(const std::filesystem::path& dataFolder);
    ~SdkStandIns();
    SdkStandIns(const SdkStandIns&) = delete;
    SdkStandIns& operator=(const SdkStandIns&) = delete;

    /// An account that the player deletes is gone from that game server too: the next sign-in, as a new
    /// install makes it, meets a new player. The server must outlive these.
    void DeleteAccountsOn(Server& server);

    const std::shared_ptr<StoreStandIn> Store;
    const std::shared_ptr<AdsStandIn> Ads = std::make_shared<AdsStandIn>();
    const std::shared_ptr<AnalyticsStandIn> Analytics = std::make_shared<AnalyticsStandIn>();
    const std::shared_ptr<SupportStandIn> Support = std::make_shared<SupportStandIn>();
    const std::shared_ptr<CentralServicesStandIn> CentralServices;
    const std::shared_ptr<StandIn> AppTracking = std::make_shared<StandIn>();
    const std::shared_ptr<StandIn> Marketing = std::make_shared<StandIn>();
};

}  // namespace Taviolo::Sandbox

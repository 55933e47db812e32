#pragma once

#include "framework/jobs/job.h"
#include "framework/localization/fetch_content_result.h"
#include "framework/logging/log.h"

namespace Tessark {
class AssetManager;
class DispatchSystem;
class IAssetDependentInitializer;

/// The kinds of downloadable content, as flags.
enum class FetchableContent { None = 0, Gamedata = 1, Loc = 2, Assets = 4, All = -1 };

}  // namespace Tessark

namespace Taviolo {

class ServerMaintenanceUtil;
class SystemDialogManager;

/// Brings the game data, the texts and the asset manifest up to date. It always reports back; a failure or
/// a maintenance also ends in a fatal action. One instance serves one fetch.
class FetchContentJob final : public Object, public IJob, public Loggable<LogCategory::Asset> {
public:
    /// What the next fetch loads again, whatever its version.
    static inline AppStatic<FetchableContent> s_forceFetch;

    void Execute(Action executed) override;
    FetchContentResult LastFetchResult() const { return _lastFetchResult; }

private:
    class DownloadUpdatesJob;

    void Fetch(Action executed);
    void Evaluate(FetchContentResult result, Action finished);

    Inject<DispatchSystem> _dispatch{this};
    Inject<AssetManager> _assetManager{this};
    Inject<IAssetDependentInitializer> _assetDependentInitializer{this};
    Inject<ServerMaintenanceUtil> _serverMaintenanceUtil{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    FetchContentResult _lastFetchResult = FetchContentResult::AlreadyUpToDate;
};

}  // namespace Taviolo

/*
 * Runs a content fetch as a chain of steps that each pass control on by calling the callback they
 * were given. A maintenance check comes first; then the asset manager is locked, the server is
 * asked for the current versions, three loads run, the lock is released and the outcome is
 * evaluated. The loads merge their outcomes into one set of flags, from which the last step picks
 * a fatal action, an asset load or a plain finish. A path that did not call its callback would
 * stall the chain. The force flags are static, so they carry over from one job to the next.
 */
#include "app/services/fetch_content_job.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/model/content_actions.h"
#include "app/services/server_maintenance_util.h"
#include "engine/core/enum.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "framework/assets/asset_dependent_initializer.h"
#include "framework/assets/asset_manager.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log_metadata_actions.h"
#include "gamedata/gamedata_manager.h"
#include "net/services/core.h"

namespace Taviolo {
namespace {

// A bit test, so one value can force several kinds. All is -1, which has every bit set: -1 & 4 is
// 4, so Assets is forced. None is 0 and forces nothing.
bool IsForced(FetchableContent content) {
    return (static_cast<int>(*FetchContentJob::s_forceFetch) & static_cast<int>(content)) != 0;
}

/// "NewGamedata, NewAssets"
std::string Describe(FetchContentResult result) {
    std::vector<std::string> names;
    // AlreadyUpToDate is named only when it is the whole result; beside other flags it would
    // contradict them.
    for (const FetchContentResult flag : EnumValues<FetchContentResult>()) {
        if (flag == result || (flag != FetchContentResult::AlreadyUpToDate && HasFlag(result, flag))) {
            names.push_back(EnumToString(flag));
        }
    }
    return Strings::Join(names, ", ");
}

// On a platform other than these two the platform field stays unset, while the graphics device
// name is sent in every case.
Message<Serverproto::MetadataRequest> MakeMetadataRequest() {
    const auto request = NewMessage<Serverproto::MetadataRequest>();
    Serverproto::DeviceInfo& device = *request->mutable_device_info();
    if (Application::Platform() == PlatformKind::Ios) {
        device.set_platform(Serverproto::IOS_DEVICE_PLATFORM);
    } else if (Application::Platform() == PlatformKind::Android) {
        device.set_platform(Serverproto::ANDROID_DEVICE_PLATFORM);
    }
    device.set_gpu_name(Application::GraphicsDeviceName());
    return request;
}

}  // namespace

/// Asks which versions are current, and then loads the three kinds of content side by side.
class FetchContentJob::DownloadUpdatesJob final : public Object,
                                                  public IJob,
                                                  public Loggable<LogCategory::Asset> {
public:
    void Execute(Action executed) override {
        LogInfo("Requesting metadata");
        // The answer is stored before the loads are started because all three read their address
        // and version from it.
        const auto download = [this, executed](const Message<Serverproto::MetadataResponse>& metadata) {
            _metadata = metadata;
            const auto executor = New<AsyncJobExecutor>();
            executor->Add({this, &DownloadUpdatesJob::LoadGamedata});
            executor->Add({this, &DownloadUpdatesJob::LoadLocalization});
            executor->Add({this, &DownloadUpdatesJob::LoadManifest});
            executor->Execute(executed);
        };
        // A failed request still reports back, so that the steps queued behind this job, the
        // unlock among them, get their turn.
        const auto fail = [this, executed](int64_t code) {
            MetadataFailed(code);
            executed();
        };
        _core->Meta(MakeMetadataRequest(), {.success = {this, download}, .failure = {this, fail}});
    }

    // Starts clean and is then only added to by the loads, so one load's error is not wiped out by
    // another's success. Read it after the job has reported back.
    FetchContentResult LastFetchResult = FetchContentResult::AlreadyUpToDate;

private:
    void MetadataFailed(int64_t code) {
        LastFetchResult = FetchContentResult::Error;
        if (code == Serverproto::InvalidClientVersion) {
            // Added to Error rather than put in its place: Evaluate looks for Error first and uses
            // this flag only to choose the reason of the fatal action.
            LastFetchResult |= FetchContentResult::InvalidClientVersion;
        } else {
            Log::Error(LogCategory::Service, "Failed to retreive metadata from server. Error code [{0}]",
                       code);
        }
    }

    void LoadGamedata(Action finished) {
        // The callback is the same for success and failure. The version is read here and not
        // before the load, so the metadata names what is loaded once the attempt is over.
        const auto loaded = [this, finished](FetchContentResult result) {
            NoteForCrashReports("gamedata_version", _gamedataManager->LoadedVersion());
            LastFetchResult |= result;
            finished();
        };
        _gamedataManager->LoadGamedata(_metadata->cdn_base_url(), _metadata->gamedata_version(),
                                       IsForced(FetchableContent::Gamedata), {this, loaded});
    }

    void LoadLocalization(Action finished) {
        const auto loaded = [this, finished](FetchContentResult result) {
            NoteForCrashReports("loc_version", _lm->LoadedVersion());
            NoteForCrashReports("loc_language", EnumToString(_lm->LoadedLanguage()));
            LastFetchResult |= result;
            finished();
        };
        _lm->LoadLocalization(_metadata->loc_cdn_base_url(), _metadata->loc_version(),
                              IsForced(FetchableContent::Loc), {this, loaded});
    }

    void LoadManifest(Action finished) {
        const std::string& version = _assetManager->DownloadedManifestVersion();
        // An empty version never counts as current, even if the server's is empty too. With equal
        // versions and no force the load ends here, adds no flag and leaves the assets in use.
        if (!version.empty() && version == _metadata->bundle_version() &&
            !IsForced(FetchableContent::Assets)) {
            finished();
            return;
        }
        const auto loaded = [this, finished](bool success) {
            NoteForCrashReports("asset_version", _assetManager->DownloadedManifestVersion());
            LastFetchResult |= success ? FetchContentResult::NewAssets : FetchContentResult::Error;
            // Sent after a failure too, with whatever version the asset manager then reports.
            _dispatch->Dispatch(DAssetManifestLoadedAction{_assetManager->DownloadedManifestVersion()});
            finished();
        };
        // The release comes before the load, so a load that fails leaves the assets released.
        // Evaluate asks for that state in a later fetch, where the manifest itself may need no
        // load.
        _assetDependentInitializer->ReleaseAssets();
        _assetManager->LoadManifest(_metadata->asset_cdn_base_url(), _metadata->bundle_version(),
                                    {this, loaded});
    }

    void NoteForCrashReports(const char* key, const std::string& value) {
        _dispatch->Dispatch(DSetLogMetadataAction{.Key = key, .Value = value, .IsPersistent = true});
    }

    Inject<Serverproto::Core> _core{this};
    Inject<GamedataManager> _gamedataManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<AssetManager> _assetManager{this};
    Inject<IAssetDependentInitializer> _assetDependentInitializer{this};
    Inject<DispatchSystem> _dispatch{this};
    Message<Serverproto::MetadataResponse> _metadata;
};

void FetchContentJob::Execute(Action executed) {
    LogInfo("Checking server status");
    const auto checked = [this, executed](const DServerMaintenance& status) {
        if (!status.UnderMaintenance) {
            Fetch(executed);
            return;
        }
        LogInfo("UnderMaintenance");
        // The flag outlives this job, so the next fetch loads everything again even where the
        // versions match. This job keeps its initial result and still reports back.
        s_forceFetch = FetchableContent::All;
        _systemDialogManager->ServerUnderMaintenance(status.RawMessageOverride, status.MessageOverride,
                                                     status.MaintenanceDuration, true);
        executed();
    };
    _serverMaintenanceUtil->CheckForMaintenanceMode({this, checked});
}

void FetchContentJob::Fetch(Action executed) {
    LogInfo("Fetching content");
    // Held by a local and captured below, because its result is needed after it has run.
    const auto download = Scope().Instantiate<DownloadUpdatesJob>();
    const auto executor = New<SyncJobExecutor>();
    executor->Add({this, [this](Action locked) { _assetManager->Lock(locked); }});
    executor->Add(download);
    executor->Add({this, [this](Action unlocked) { _assetManager->Unlock(unlocked); }});
    // The result is read inside the step, when it runs. Passing it while the steps are being added
    // would always hand over the initial AlreadyUpToDate. Evaluation follows the unlock, so the
    // assets are loaded with the lock given back.
    executor->Add(
        {this, [this, download](Action finished) { Evaluate(download->LastFetchResult, finished); }});
    executor->Execute(executed);
}

void FetchContentJob::Evaluate(FetchContentResult result, Action finished) {
    // Cleared only now because the loads consult it while they run. From here on the next fetch
    // goes by versions again.
    s_forceFetch = FetchableContent::None;
    _lastFetchResult = result;
    LogInfo("Fetch result: {0}", Describe(result));
    // An error outweighs the rest: game data that arrived together with a failed manifest still
    // ends in the fatal action, and no assets are loaded.
    if (HasFlag(result, FetchContentResult::Error)) {
        using enum DFatalAction::ReasonType;
        const bool isOutdated = HasFlag(result, FetchContentResult::InvalidClientVersion);
        _dispatch->Dispatch(
            DFatalAction{isOutdated ? InvalidClientVersion : GeneralFailure, "fetch_content"});
        finished();
        return;
    }
    LogInfo("Content fetch complete, result: {0}", Describe(result));
    // An earlier fetch may have released the assets and then failed.
    if (HasFlag(result, FetchContentResult::NewAssets) || !_assetDependentInitializer->IsInitialized() ||
        _assetDependentInitializer->HasReleasedAssets()) {
        // Also reached on a first fetch whose manifest is unchanged: the result then lacks
        // NewAssets, but nothing has been initialized yet. The callback is handed on, so finishing
        // is left to the asset load.
        _assetDependentInitializer->LoadAssets(finished);
    } else {
        finished();
    }
}

}  // namespace Taviolo

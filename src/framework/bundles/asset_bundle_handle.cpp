/*
 * Shares one asset bundle among its openers by counting references. The first Open starts a load,
 * later ones join it, and once the bundle is loaded Open calls back at once. Packaged bundles are
 * read from file; others go through the HTTP service, after TickUpdate has seen the bundle cache
 * become ready if need be. Both ways end in FinishLoadBundle, which runs the waiting callbacks
 * with or without a bundle.
 */
#include "framework/bundles/asset_bundle_handle.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/content_faults.h"
#include "engine/net/web_request.h"
#include "framework/assets/asset_downloader.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/states/game_state_actions.h"

namespace Tessark {

namespace {

/// The app can do without packaged bundles, so their manifest's absence is not fatal.
constexpr int64_t NO_INCLUDED_MANIFEST = -1;

}  // namespace

// This handle comes first, followed by the dependencies that are not null.
std::vector<Ref<AssetBundleHandle>> AssetBundleHandle::WithDependencies() {
    std::vector<Ref<AssetBundleHandle>> handles{this};
    std::ranges::copy_if(_dependencies, std::back_inserter(handles),
                         [](const auto& handle) { return bool(handle); });
    return handles;
}

void AssetBundleHandle::Open(Action finished, bool silent) {
    ++_refCount;
    if (_state == State::Loaded) {
        finished();
        return;
    }
    _loadFinishedCallbacks.push_back(std::move(finished));
    if (_state != State::Unloaded) {
        // One opener that is not silent makes the whole load report. Silent openers that join
        // later cannot quieten it again.
        _isSilent = _isSilent && silent;
        if (_loadRequest) {
            _loadRequest->SetSilent(_isSilent);
        }
        return;
    }

    _isSilent = silent;
    // Only bundles that are not packaged wait here; TickUpdate resumes the load.
    if (!_context.IsIncluded && !BundleCache::Default().IsReady()) {
        _state = State::WaitingForCache;
        return;
    }
    LoadBundle();
}

void AssetBundleHandle::Close(bool unloadAllLoadedObjects) {
    if (_refCount == 0) {
        LogWarning("Closed bundle with name [{0}] that already has a ref count of 0", BundleName());
    }
    _refCount = std::max(0, _refCount - 1);
    // A single Close with false is enough to keep the loaded objects when the bundle goes,
    // whatever the other closers pass. UnloadBundle sets the flag back to true.
    _unloadAllLoadedObjects = _unloadAllLoadedObjects && unloadAllLoadedObjects;
    // A close during a load does not abort it. FinishLoadBundle finds the count at zero and
    // unloads then.
    if (_refCount == 0 && _state == State::Loaded) {
        UnloadBundle();
    }
}

void AssetBundleHandle::CloseWithDependencies(bool unloadAllLoadedObjects) {
    for (const Ref<AssetBundleHandle>& handle : WithDependencies()) {
        handle->Close(unloadAllLoadedObjects);
    }
}

void AssetBundleHandle::TickUpdate() {
    if (_state == State::WaitingForCache) {
        if (BundleCache::Default().IsReady()) {
            LoadBundle();
        }
        return;
    }
    // A repeated request has dropped the cached copy, so the bytes now come from the server.
    if (!_isDownloading && _loadRequest && _loadRequest->HadRetry()) {
        _isDownloading = _state == State::Loading;
    }
    if (_isDownloading) {
        ReportDownloadStatus();
    }
}

void AssetBundleHandle::Shutdown() {
    // Callbacks are dropped and the handle silenced before the abort, so a failure reported by the
    // abort reaches no opener, logs no error and dispatches no fatal action.
    _loadFinishedCallbacks.clear();
    _isSilent = true;
    if (const Ref<IWebRequestHandle> request = std::exchange(_loadRequest, nullptr)) {
        request->SetSilent(true);
        if (const Ref<WebRequest> running = request->CurrentRequest()) {
            running->Abort();
        }
    }
    _unloadAllLoadedObjects = true;
    UnloadBundle();
}

void AssetBundleHandle::LoadBundle() {
    _state = State::Loading;
    ContentFaults::Note(
        {.Name = BundleName(), .Is = ContentFaults::What::Bundle, .IsDownloaded = !_context.IsIncluded});
    if (_context.IsIncluded) {
        LoadIncludedBundle();
    } else {
        DownloadBundle();
    }
}

void AssetBundleHandle::LoadIncludedBundle() {
    const Ref<AsyncOperation> load = AssetBundle::OpenFileAsync(BundlePath());
    // The operation is captured weakly, as a strong reference in its own completion callback would
    // keep it alive in a cycle.
    const auto completed = [this, load = Weak{load}] {
        if (const Ref<AssetBundle> bundle = load->Result<AssetBundle>()) {
            FinishLoadBundle(bundle);
        } else if (BundleName() == BundleManager::INCLUDED_MANIFEST_BUNDLE_NAME) {
            FailLoadBundle(NO_INCLUDED_MANIFEST);
        } else {
            FailLoadBundle(InternalServiceError::AssetBundleError);
        }
    };
    load->Completed.Add({Weak{this}, completed});
}

void AssetBundleHandle::DownloadBundle() {
    // Without a valid hash the cache cannot be asked, so the load counts as a download. With one,
    // only a bundle missing from the cache does.
    _isDownloading =
        !_context.BundleHash.IsValid() || !BundleCache::Default().Contains(BundlePath(), _context.BundleHash);
    _loadRequest = _httpService->GetAssetBundle(
        BundleName(), BundlePath(), _context.BundleHash, _context.Crc,
        {Weak{this}, &AssetBundleHandle::FinishLoadBundle},
        {Weak{this},
         [this](int64_t errorCode, const std::optional<std::string>&) { FailLoadBundle(errorCode); }});
    _loadRequest->SetSilent(_isSilent);
    if (_isDownloading) {
        ReportDownloadStatus();
    }
}

void AssetBundleHandle::FailLoadBundle(int64_t errorCode) {
    if (!_isSilent) {
        LogError("Failed to load bundle with name [{0}]. Error code: {1}", BundleName(), errorCode);
        // Other error codes are logged but leave the app running. A silent load does neither.
        if (errorCode == InternalServiceError::AssetBundleError) {
            _dispatchSystem->Dispatch(DFatalAction{DFatalAction::ReasonType::AssetBundleFail});
        }
    }
    FinishLoadBundle(nullptr);
}

void AssetBundleHandle::FinishLoadBundle(const Ref<AssetBundle>& bundle) {
    // Cleared so that the report below takes the Finished branch, and remembered so that a load
    // from the cache or the package sends none.
    const bool wasDownloading = std::exchange(_isDownloading, false);
    _loadRequest = nullptr;
    _bundle = bundle;
    _state = State::Loaded;
    if (!bundle && !_isSilent) {
        LogError("Failed to load bundle at [{0}] with hash [{1}]", BundlePath(), _context.BundleHash);
    }
    // Either the load failed or every opener has closed meanwhile. The handle returns to Unloaded,
    // so the next Open loads afresh.
    if (!bundle || _refCount == 0) {
        UnloadBundle();
    }
    if (wasDownloading) {
        ReportDownloadStatus();
    }

    // Moved out first, since a callback may open this handle again and add to the list during the
    // walk. They run newest first: openers A, B and C are called back as C, B, A.
    const std::vector<Action> callbacks = std::exchange(_loadFinishedCallbacks, {});
    for (auto finished = callbacks.rbegin(); finished != callbacks.rend(); ++finished) {
        (*finished)();
    }
}

void AssetBundleHandle::UnloadBundle() {
    if (const Ref<AssetBundle> bundle = std::exchange(_bundle, nullptr)) {
        bundle->Unload(_unloadAllLoadedObjects);
    }
    _isDownloading = false;
    _state = State::Unloaded;
    _unloadAllLoadedObjects = true;
    // A failed load or a shutdown can get here with openers still counted. Their claims end, and
    // the next Open counts from 1.
    _refCount = 0;
}

void AssetBundleHandle::ReportDownloadStatus() {
    using enum DBundleDownloadStatus::Status;
    // Bundles without a valid hash never report progress, and neither do silent loads.
    if (_isSilent || !_context.BundleHash.IsValid()) {
        return;
    }
    const uint64_t size = _context.DownloadSizeBytes;
    if (!_isDownloading) {
        _dispatchSystem->Dispatch(DBundleDownloadStatus{BundleName(), Finished, size, size});
        return;
    }
    // Before a request is running there is nothing to measure, so 0 bytes are reported.
    const Ref<WebRequest> request = _loadRequest ? _loadRequest->CurrentRequest() : nullptr;
    _dispatchSystem->Dispatch(
        DBundleDownloadStatus{BundleName(), Downloading, request ? request->DownloadedBytes() : 0, size});
}

}  // namespace Tessark

/*
 * Downloads bundles from an ordered queue by having reusable operations open each one and close it
 * again. Starting a download moves its bundle from the queue into an active operation, and
 * `DownloadOperationFinished` either lets it go or puts it back. `StartDownloads` only raises a
 * flag; the `TickUpdate` of the background or batch queue then decides when the next download
 * begins. A lock stops everything and refuses new starts until it is lifted.
 */
#include "framework/bundles/download_operator.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/assets/bundle_manifest.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/device/application.h"
#include "engine/di/container.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/time/chronos.h"

namespace Tessark {

namespace {

constexpr int MAX_ACTIVE_BACKGROUND_DOWNLOADS = 1;
constexpr float BACKGROUND_DOWNLOAD_COOLDOWN_S = 2.0f;
constexpr int MAX_ACTIVE_BATCH_DOWNLOADS = 10;
/// How long the batch queue waits after a failed download before it starts another: without a pause it would
/// ask again at once, every frame, for as long as the server refuses.
constexpr float BATCH_PAUSE_AFTER_FAILURE_S = BACKGROUND_DOWNLOAD_COOLDOWN_S;

/// Bundles without a place in the order come last.
int PlaceOf(const Message<Serverproto::BundleInfo>& bundle) {
    // Places 0, 3 and 1 are sorted as 1, 3, 0, because 0 counts as the largest int.
    return bundle->download_order() != 0 ? bundle->download_order() : std::numeric_limits<int>::max();
}

}  // namespace

void DownloadBundleOperation::StartOperation(Message<Serverproto::BundleInfo> bundle) {
    _bundle = std::move(bundle);
    // An operation is used again for other bundles, so the outcome of its last run must be wiped
    // first.
    _isDone = false;
    _wasError = false;
    _wasAborted = false;
    const auto opened = [this, name = _bundle->bundle_name()](const Ref<AssetBundle>& opened) {
        _wasError = !opened;
        _isDone = true;
        if (opened) {
            // Balances the open. After a failed open there is nothing to close, as
            // `OpenBundleOperation` gives its references back itself.
            _bundleManager->CloseBundle(name, true);
        }
    };
    _bundleRequest = _bundleManager->OpenBundle(_bundle->bundle_name(), {this, opened}, _silent);
}

void DownloadBundleOperation::OnUpdate() {
    // Loading another manifest drops the open requests without an answer.
    if (!_bundleRequest) {
        // This sets no error, so unless it was also aborted the bundle is not queued again.
        _isDone = true;
    }
}

void DownloadBundleOperation::OnAbort() {
    if (_bundleRequest) {
        // The operation counts as running until the request confirms the abort, which is what
        // keeps a lock waiting for it.
        _bundleRequest->Abort({this, [this] { _isDone = true; }});
    }
}

ADownloadOperator::ADownloadOperator(int maxActiveDownloads, Action downloadCompleted)
    : _downloadOperator({Weak{this}, &ADownloadOperator::DownloadOperationFinished}),
      _downloadCompletedCallback(std::move(downloadCompleted)) {
    _activeDownloadOperations.reserve(maxActiveDownloads);
    _inactiveDownloadOperations.reserve(maxActiveDownloads);
}

void ADownloadOperator::TickUpdate() {
    _downloadOperator.TickUpdate();
}

void ADownloadOperator::StartDownloads() {
    if (_isDownloadingLocked) {
        // A refused start is not remembered: after the lock, someone has to ask again, for
        // instance through `UnlockDownloads(true)`.
        Log::Error(LogCategory::Asset, "Attempted to start background downloads while downloads are locked.");
        return;
    }
    _shouldStartNewDownloads = true;
}

void ADownloadOperator::StopDownloads() {
    _shouldStartNewDownloads = false;
    for (const Ref<DownloadBundleOperation>& operation : _activeDownloadOperations) {
        operation->Abort();
    }
}

// The flag goes up before the downloads stop, so that none can be started in between. With nothing
// running `locked` is called right here, otherwise by `DownloadOperationFinished` after the last
// one has ended.
void ADownloadOperator::LockDownloads(Action locked) {
    _isDownloadingLocked = true;
    StopDownloads();
    if (_activeDownloadOperations.empty()) {
        locked();
    } else {
        _downloadingLockedCallback = std::move(locked);
    }
}

void ADownloadOperator::UnlockDownloads(bool startDownloads) {
    _isDownloadingLocked = false;
    if (startDownloads) {
        StartDownloads();
    }
}

void ADownloadOperator::QueueBundleToDownload(const Message<Serverproto::BundleInfo>& bundle) {
    // Already in order, unless a failed bundle was put at the end.
    _assetsToDownload.push_back(bundle);
    // An aborted bundle finds its old place this way: with places 4 and 6 waiting, a returning 2
    // gives 4, 6, 2, which is sorted to 2, 4, 6. When the new one already fits at the end, the
    // sort is skipped.
    if (!std::ranges::is_sorted(_assetsToDownload, {}, PlaceOf)) {
        Lists::SortBy(_assetsToDownload, PlaceOf);
    }
}

bool ADownloadOperator::HasPendingDownloads() const {
    return !_assetsToDownload.empty() || !_activeDownloadOperations.empty();
}

uint64_t ADownloadOperator::GetTotalDownloadSizeBytes() const {
    if (!_bundleManager->Manifest() || !_bundleManager->Metadata()) {
        return 0;
    }
    // A set, so that a shared dependency counts once: if two bundles of 10 and 20 bytes both need
    // a third of 5, the total is 35, not 40. Bundles now being downloaded have left the queue and
    // are not counted.
    std::set<std::string> names;
    for (const Message<Serverproto::BundleInfo>& bundle : _assetsToDownload) {
        const std::vector<std::string> dependencies =
            _bundleManager->Manifest()->AllDependencies(bundle->bundle_name());
        names.insert(bundle->bundle_name());
        names.insert(dependencies.begin(), dependencies.end());
    }
    // The sizes come from the server: a sum too large to hold stands at the largest size, never wraps small.
    uint64_t size = 0;
    for (const std::string& name : names) {
        if (!_bundleManager->IsBundleDownloaded(name)) {
            size = Saturating::Add<uint64_t>(size, _bundleManager->Metadata()->GetDownloadSizeBytes(name));
        }
    }
    return size;
}

void ADownloadOperator::Shutdown() {
    // Its own downloads are stopped, not dropped while they still count as wanted.
    StopDownloads();
    _downloadOperator.Shutdown();
    _activeDownloadOperations.clear();
    _inactiveDownloadOperations.clear();
    _isDownloadingLocked = false;
    _downloadingLockedCallback = nullptr;
}

bool ADownloadOperator::CanStartDownload(int maxActiveDownloads) const {
    return _shouldStartNewDownloads && !_assetsToDownload.empty() &&
           _downloadOperator.NumActiveOperations() < maxActiveDownloads;
}

// The queue must not be empty, which `CanStartDownload` checks. `silent` matters only for a newly
// made operation; a reused one keeps its own value, so each queue has to pass the same value every
// time.
void ADownloadOperator::StartNextDownload(bool silent) {
    Ref<DownloadBundleOperation> operation;
    if (_inactiveDownloadOperations.empty()) {
        operation = Scope().Instantiate<DownloadBundleOperation>(silent);
    } else {
        operation = _inactiveDownloadOperations.front();
        _inactiveDownloadOperations.erase(_inactiveDownloadOperations.begin());
    }
    const Message<Serverproto::BundleInfo> bundle = _assetsToDownload.front();
    _assetsToDownload.pop_front();
    // Started before it is added, so that the operator does not meet a reused operation with the
    // flags of its last run.
    operation->StartOperation(bundle);
    _downloadOperator.AddOperation(operation);
    _activeDownloadOperations.push_back(operation);
}

void ADownloadOperator::DownloadOperationFinished(const Ref<DownloadBundleOperation>& operation) {
    Lists::Remove(_activeDownloadOperations, operation);
    _inactiveDownloadOperations.push_back(operation);
    // The bundle goes back into the queue before the checks below, so completion is not reported
    // while a failed or aborted bundle is still waiting. An aborted one returns to its place, a
    // failed one goes to the end.
    if (operation->WasAborted()) {
        QueueBundleToDownload(operation->Bundle());
    } else if (operation->WasError()) {
        _assetsToDownload.push_back(operation->Bundle());
        DownloadFailed();
    }
    if (_isDownloadingLocked && _activeDownloadOperations.empty()) {
        _downloadingLockedCallback.CallOnce();
    }
    if (!HasPendingDownloads()) {
        _downloadCompletedCallback();
    }
}

BackgroundDownloadOperator::BackgroundDownloadOperator()
    : ADownloadOperator(MAX_ACTIVE_BACKGROUND_DOWNLOADS) {}

void BackgroundDownloadOperator::TickUpdate() {
    ADownloadOperator::TickUpdate();
    _downloadCountdownS -= Chronos::UnscaledDeltaTimeS();
    // The countdown must fall below zero, not just reach it. From 2.0 with ticks of 0.5 s it reads
    // 1.5, 1.0, 0.5, 0.0 and then -0.5, when the next download may start. It runs from the start
    // of a download, not from its end.
    if (!CanStartDownload(MAX_ACTIVE_BACKGROUND_DOWNLOADS) || _downloadCountdownS >= 0.0f ||
        Application::Reachability() != NetworkReachability::LocalArea) {
        return;
    }
    // Bundles may have reached the cache by another way since they were queued. Skipping them
    // costs no cooldown.
    while (!_assetsToDownload.empty() &&
           _bundleManager->IsBundleDownloaded(_assetsToDownload.front()->bundle_name())) {
        _assetsToDownload.pop_front();
    }
    if (!_assetsToDownload.empty()) {
        _downloadCountdownS = BACKGROUND_DOWNLOAD_COOLDOWN_S;
        StartNextDownload(true);
    }
}

BatchDownloadOperator::BatchDownloadOperator(Action downloadCompleted)
    : ADownloadOperator(MAX_ACTIVE_BATCH_DOWNLOADS, std::move(downloadCompleted)) {}

void BatchDownloadOperator::TickUpdate() {
    ADownloadOperator::TickUpdate();
    _pauseAfterFailureS = std::max(0.0f, _pauseAfterFailureS - Chronos::UnscaledDeltaTimeS());
    // At most one download starts per tick, so ten at once build up over ten ticks. The pause
    // holds back new starts only; running downloads go on.
    if (_pauseAfterFailureS <= 0.0f && CanStartDownload(MAX_ACTIVE_BATCH_DOWNLOADS)) {
        StartNextDownload(false);
    }
}

void BatchDownloadOperator::StartDownloads() {
    // Measured before any bundle leaves the queue, so the queue has to be filled first.
    // `UnlockDownloads(true)` also comes through here and measures afresh.
    _initialDownloadSize = GetTotalDownloadSizeBytes();
    ADownloadOperator::StartDownloads();
}

void BatchDownloadOperator::DownloadFailed() {
    _pauseAfterFailureS = BATCH_PAUSE_AFTER_FAILURE_S;
}

}  // namespace Tessark

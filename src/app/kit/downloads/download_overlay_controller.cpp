/*
 * Keeps the latest report of each bundle and turns them into one progress figure for the overlay.
 * A report only stores its numbers and sets the dirty flag; TickUpdate later adds them up,
 * throttled, and hands the sum to the view. Once no known bundle is unfinished, a short countdown
 * runs, and at its end the records are dropped and the overlay hides.
 */
#include "app/kit/downloads/download_overlay_controller.h"

#include "app/kit/downloads/download_overlay_view.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "home/model/title_actions.h"

namespace Taviolo {

void DownloadOverlayController::Initialize(Action finished) {
    _dispatchSystem->Register(this);
    if (_isShutdown) {
        LogException(GetExceptionLog("Tried to init DownloadOverlayController after it was shutdown"));
    }
    const auto keepView = [this, finished](const Ref<DownloadOverlayView>& view) {
        _view = view;
        finished();
    };
    _viewController->Load<DownloadOverlayView>(
        {this, keepView}, {this, &DownloadOverlayController::IsShutdown}, false, nullptr, finished);
}

void DownloadOverlayController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    // The view is taken out of `_view` before the release, so the Reset that follows only clears
    // the records and does not touch a released view.
    _viewController->Release(std::exchange(_view, nullptr));
    Reset();
}

void DownloadOverlayController::TickUpdate() {
    // The flag stays set while the view is loading or the throttle holds, so the last report is
    // shown late rather than lost.
    if (_view && _isDirty && Chronos::UnscaledEngineClockS() >= _nextStatusUpdateTimeS) {
        UpdateStatus();
    }
    TickResetTimer();
}

void DownloadOverlayController::Reset() {
    _resetTimerS = 0.0f;
    _downloadsByBundle.clear();
    if (_view) {
        _view->Hide();
    }
}

void DownloadOverlayController::HandleDispatchAction(DBundleDownloadStatus action) {
    // A new report replaces the bundle's earlier one: 2 MB and then 5 MB count as 5, not 7.
    _downloadsByBundle[action.BundleName] = {action.DownloadStatus == DBundleDownloadStatus::Status::Finished,
                                             action.BytesDownloaded, action.TotalBytes};
    _isDirty = true;
}

void DownloadOverlayController::HandleDispatchAction(DTitleViewAction action) {
    if (!_view) {
        return;
    }
    if (action.ActionType == DTitleViewAction::Type::IntroCinematicBeganPlaying) {
        _view->Suppress(true);
    } else if (action.ActionType == DTitleViewAction::Type::PreCaseOpeningStateReached ||
               action.ActionType == DTitleViewAction::Type::IntroCinematicLeft) {
        _view->Suppress(false);
    }
}

DownloadOverlayController::DownloadData DownloadOverlayController::SumOfDownloads() const {
    DownloadData sum{.IsFinished = true};
    for (const auto& [bundleName, download] : _downloadsByBundle) {
        sum.IsFinished &= download.IsFinished;
        sum.BytesDownloaded = Saturating::Add<uint64_t>(sum.BytesDownloaded, download.BytesDownloaded);
        sum.TotalBytes = Saturating::Add<uint64_t>(sum.TotalBytes, download.TotalBytes);
    }
    if (_assetDownloader->NeedsToDownloadTutorialAssets()) {
        // The size of the whole tutorial set stands in for the sum, which covers only the bundles
        // reported so far.
        sum.TotalBytes = _assetDownloader->GetTutorialAssetsDownloadSizeBytes();
    }
    return sum;
}

void DownloadOverlayController::UpdateStatus() {
    const DownloadData sum = SumOfDownloads();
    if (sum.TotalBytes >= THRESHOLD_MB_TO_SHOW_VIEW) {
        _view->SetDownloadProgress(sum.BytesDownloaded, sum.TotalBytes);
        _view->Show();
    }
    _nextStatusUpdateTimeS = Chronos::UnscaledEngineClockS() + STATUS_UPDATE_THROTTLE_S;
    // Unfinished work cancels the countdown. Further finished reports do not restart it, so they
    // cannot put off the hiding.
    if (!sum.IsFinished) {
        _resetTimerS = 0.0f;
    } else if (_resetTimerS <= 0.0f) {
        _resetTimerS = RESET_DELAY_S;
    }
    _isDirty = false;
}

void DownloadOverlayController::TickResetTimer() {
    if (_resetTimerS <= 0.0f) {
        return;
    }
    _resetTimerS -= Chronos::UnscaledDeltaTimeS();
    if (_resetTimerS <= 0.0f) {
        Reset();
    }
}

}  // namespace Taviolo

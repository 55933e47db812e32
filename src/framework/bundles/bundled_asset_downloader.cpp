/*
 * Switches the game to a content version and queues the bundles it still lacks, in a background
 * queue and in a second one for tutorial assets. Initialize creates both queues and has to run
 * before a manifest is loaded or downloads are started or stopped. LoadManifest locks the
 * background downloads, lets the bundle manager replace its manifest, refills both queues from the
 * new metadata and unlocks. The remembered version strings decide whether the player is asked
 * about a large download.
 */
#include "framework/bundles/bundled_asset_downloader.h"

#include "engine/di/container.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/bundles/download_operator.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"

namespace Tessark {

namespace {

constexpr std::string_view ASSET_URL_FORMAT = "{0}/assets/{1}-{2}/";
constexpr std::string_view PLATFORM_STRING = "Android";
constexpr uint64_t BYTES_IN_MB = 1024 * 1024;
// 10 * 1,048,576 = 10,485,760 bytes.
constexpr uint64_t DOWNLOAD_SIZE_PROMPT_THRESHOLD = 10 * BYTES_IN_MB;

}  // namespace

bool BundledAssetDownloader::IsManifestLoaded() const {
    return _bundleManager->Manifest() != nullptr;
}

void BundledAssetDownloader::Initialize() {
    _backgroundDownloadOperator = Scope().Instantiate<BackgroundDownloadOperator>();
    _tutorialAssetsDownloadOperator = Scope().Instantiate<BatchDownloadOperator>(
        Action{Weak{this}, &BundledAssetDownloader::TutorialAssetsDownloadCompleted});
}

void BundledAssetDownloader::Shutdown() {
    // The downloads stop first, and with them the bundles they were opening.
    if (_backgroundDownloadOperator) {
        _tutorialAssetsDownloadOperator->Shutdown();
        _backgroundDownloadOperator->Shutdown();
    }
    _bundleManager->Shutdown();
    _downloadedManifestVersion.clear();
}

void BundledAssetDownloader::TickUpdate() {
    // Initialize creates both operators together, so checking one covers both. Before that, a tick
    // does nothing.
    if (_backgroundDownloadOperator) {
        _backgroundDownloadOperator->TickUpdate();
        _tutorialAssetsDownloadOperator->TickUpdate();
    }
}

void BundledAssetDownloader::LoadManifest(const std::string& contentUrl, const std::string& version,
                                          ManifestLoaded finished) {
    // Read before the lock is requested, so that UnlockDownloads gets the state from before the
    // load.
    const bool wasStarted = _backgroundDownloadOperator->ShouldStartNewDownloads();
    // For "base" and "1.2" this gives "base/assets/1.2-Android/". The bundle manager strips the
    // last slash.
    const std::string assetUrl = Format(ASSET_URL_FORMAT, contentUrl, version, PLATFORM_STRING);
    const auto loaded = [this, version, wasStarted, finished](bool success) {
        // A version that failed is not remembered, or a retry would skip it.
        _downloadedManifestVersion = success ? version : "";
        // Allows a new prompt, even when the same version is loaded again. After a failed load
        // both version strings are empty and compare equal, so no prompt is shown.
        _downloadPromptedManifestVersion.clear();
        // The queues are refilled before the unlock, so downloads go on with the new version's
        // list. Both steps also run after a failed load, which keeps the lock from staying on.
        SetBundlesToDownload();
        _backgroundDownloadOperator->UnlockDownloads(wasStarted);
        finished(success);
    };
    // The manifest is replaced from the lock's callback and not directly, because the running
    // downloads use the bundles of the old one.
    _backgroundDownloadOperator->LockDownloads(
        {Weak{this}, [this, assetUrl, loaded] { LoadManifest(assetUrl, {Weak{this}, loaded}); }});
}

void BundledAssetDownloader::LoadManifest(const std::string& assetUrl, ManifestLoaded finished) {
    _bundleManager->LoadManifest(assetUrl, std::move(finished));
}

void BundledAssetDownloader::StartBackgroundDownloads() {
    _backgroundDownloadOperator->StartDownloads();
}

void BundledAssetDownloader::StopBackgroundDownloads() {
    _backgroundDownloadOperator->StopDownloads();
}

void BundledAssetDownloader::TryShowLargeDownloadPrompt(Action finished) {
    const bool wasPrompted = _downloadPromptedManifestVersion == _downloadedManifestVersion;
    // A version that was already prompted for counts as size 0, which falls below the threshold
    // and goes straight on. Exactly 10,485,760 bytes does prompt.
    const uint64_t size = wasPrompted ? 0 : _backgroundDownloadOperator->GetTotalDownloadSizeBytes();
    if (size < DOWNLOAD_SIZE_PROMPT_THRESHOLD) {
        finished();
        return;
    }
    const auto dialog = New<DialogContext>();
    dialog->TitleText = _lm->Localize("DOWNLOAD_PROMPT_TITLE");
    // The cast comes before the division and keeps the fraction: 11,010,048 bytes is shown as 10.5
    // and not 10.
    dialog->Text = _lm->Localize("DOWNLOAD_PROMPT_TEXT", static_cast<float>(size) / BYTES_IN_MB);
    dialog->ButtonOneText = _lm->Localize("DIALOG_OK");
    // The caller goes on only when the button is clicked. The version is marked as prompted as
    // soon as the dialog is shown.
    dialog->ButtonOneClicked = std::move(finished);
    _systemDialogManager->Show(dialog);
    _downloadPromptedManifestVersion = _downloadedManifestVersion;
}

bool BundledAssetDownloader::NeedsToDownloadTutorialAssets() const {
    // Before Initialize there is no queue, and the answer is false; the size below is then 0.
    return _tutorialAssetsDownloadOperator && _tutorialAssetsDownloadOperator->HasPendingDownloads();
}

uint64_t BundledAssetDownloader::GetTutorialAssetsDownloadSizeBytes() const {
    return _tutorialAssetsDownloadOperator ? _tutorialAssetsDownloadOperator->GetInitialDownloadSize() : 0;
}

void BundledAssetDownloader::StartTutorialAssetsDownloads() {
    _tutorialAssetsDownloadOperator->StartDownloads();
}

void BundledAssetDownloader::SetBundlesToDownload() {
    _backgroundDownloadOperator->ClearAssetDownloadList();
    _tutorialAssetsDownloadOperator->ClearAssetDownloadList();
    // Without metadata both queues stay empty, as the old entries were cleared first.
    if (!_bundleManager->Metadata()) {
        return;
    }
    for (const Message<Serverproto::BundleInfo>& bundle : _bundleManager->Metadata()->BundleInfos()) {
        const std::string& name = bundle->bundle_name();
        // The manifest bundle is opened by the bundle manager during the load and needs no queue.
        // Packaged bundles of the right hash count as downloaded and are skipped too.
        if (name == BundleManager::MANIFEST_BUNDLE_NAME || _bundleManager->IsBundleDownloaded(name)) {
            continue;
        }
        // No request can open a bundle that the manifest lacks: queued, it would fail and come back for ever,
        // and the tutorial's queue would never end.
        if (_bundleManager->Manifest() && !_bundleManager->BundleExists(name)) {
            LogError("The bundle list names [{0}], which the manifest lacks", name);
            continue;
        }
        _backgroundDownloadOperator->QueueBundleToDownload(bundle);
        // A tutorial bundle is put in both queues, so it is also fetched when only the background
        // downloads run.
        if (bundle->tutorial_asset()) {
            _tutorialAssetsDownloadOperator->QueueBundleToDownload(bundle);
        }
    }
}

void BundledAssetDownloader::TutorialAssetsDownloadCompleted() {
    _dispatch->Dispatch(DTutorialAssetsDownloadCompletedAction{});
}

}  // namespace Tessark

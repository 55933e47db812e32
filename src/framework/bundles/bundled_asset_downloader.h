/*
 * Puts two download queues side by side over one bundle manager. The background operator fetches
 * silently, one bundle at a time and only over a local-area network; the batch operator, used for
 * the tutorial's bundles, runs up to ten downloads at once and reports when nothing is left
 * pending. Both fetch a bundle by opening and closing it through the bundle manager.
 */
#pragma once

#include "framework/assets/asset_downloader.h"
#include "framework/logging/log.h"

namespace Tessark {

class BackgroundDownloadOperator;
class BatchDownloadOperator;
class BundleManager;
class DispatchSystem;
class ISystemDialogManager;
class LocalizationManager;

/// Loads a version's manifest, and plans two queues of the bundles that are not on the device: all of them
/// for the background, and those that the tutorial needs for the first start.
class BundledAssetDownloader final : public Object,
                                     public IAssetDownloader,
                                     public Loggable<LogCategory::Asset> {
public:
    bool IsManifestLoaded() const override;
    const std::string& DownloadedManifestVersion() const override { return _downloadedManifestVersion; }

    void Initialize() override;
    void Shutdown() override;
    void TickUpdate() override;

    void LoadManifest(const std::string& contentUrl, const std::string& version,
                      ManifestLoaded finished) override;
    void LoadManifest(const std::string& assetUrl, ManifestLoaded finished) override;

    void StartBackgroundDownloads() override;
    void StopBackgroundDownloads() override;
    void TryShowLargeDownloadPrompt(Action finished) override;

    bool NeedsToDownloadTutorialAssets() const override;
    uint64_t GetTutorialAssetsDownloadSizeBytes() const override;
    void StartTutorialAssetsDownloads() override;

private:
    void SetBundlesToDownload();
    void TutorialAssetsDownloadCompleted();

    Inject<BundleManager> _bundleManager{this};
    Inject<ISystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<DispatchSystem> _dispatch{this};
    std::string _downloadedManifestVersion;
    std::string _downloadPromptedManifestVersion;
    // Built without a completion callback, so the end of this queue is not announced to anyone.
    Ref<BackgroundDownloadOperator> _backgroundDownloadOperator;
    // Its constructor takes a completion action, which runs once the queue is empty and no
    // download is running.
    Ref<BatchDownloadOperator> _tutorialAssetsDownloadOperator;
};

}  // namespace Tessark

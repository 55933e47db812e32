#pragma once

#include <cstdint>
#include <string>

#include "framework/tessark.h"

namespace Tessark {

/// The bundles that the tutorial needs are on the device.
struct DTutorialAssetsDownloadCompletedAction {};

/// The progress of one bundle's download, unless it is a silent one.
struct DBundleDownloadStatus {
    enum class Status { Downloading, Finished };

    std::string BundleName;
    Status DownloadStatus = Status::Downloading;
    uint64_t BytesDownloaded = 0;
    uint64_t TotalBytes = 0;
};

/// Loads the manifest of a content version, and fetches its bundles before they are needed.
class IAssetDownloader {
public:
    using ManifestLoaded = Callback<void(bool success)>;

    virtual ~IAssetDownloader() = default;

    virtual bool IsManifestLoaded() const = 0;
    /// Empty until a version's manifest has loaded, and after one has failed to.
    virtual const std::string& DownloadedManifestVersion() const = 0;

    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void TickUpdate() = 0;

    /// Loads the version's manifest and plans the downloads.
    virtual void LoadManifest(const std::string& contentUrl, const std::string& version,
                              ManifestLoaded finished) = 0;
    /// Loads the manifest at that address, and nothing else.
    virtual void LoadManifest(const std::string& assetUrl, ManifestLoaded finished) = 0;

    virtual void StartBackgroundDownloads() = 0;
    virtual void StopBackgroundDownloads() = 0;
    /// Warns of a large pending download, once for each manifest.
    virtual void TryShowLargeDownloadPrompt(Action finished) = 0;

    virtual bool NeedsToDownloadTutorialAssets() const = 0;
    /// The total as it was when these downloads were started.
    virtual uint64_t GetTutorialAssetsDownloadSizeBytes() const = 0;
    virtual void StartTutorialAssetsDownloads() = 0;
};

}  // namespace Tessark

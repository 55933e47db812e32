#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/assets/asset_downloader.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class DownloadOverlayView;
struct DTitleViewAction;

/// Adds up the reports of the bundles being downloaded, and shows the sum when it is large enough to wait
/// for.
class DownloadOverlayController final : public Object,
                                        public Handles<DBundleDownloadStatus, DTitleViewAction>,
                                        public Loggable<LogCategory::Asset> {
public:
    static constexpr float RESET_DELAY_S = 0.5f;
    static constexpr float STATUS_UPDATE_THROTTLE_S = 0.1f;
    /// 3 MB, in bytes.
    static constexpr uint64_t THRESHOLD_MB_TO_SHOW_VIEW = 3 * 1024 * 1024;

    void Initialize(Action finished);
    void Shutdown();
    void TickUpdate();
    /// Forgets all downloads and hides the overlay.
    void Reset();

private:
    struct DownloadData {
        bool IsFinished = false;
        uint64_t BytesDownloaded = 0;
        uint64_t TotalBytes = 0;
    };

    void HandleDispatchAction(DBundleDownloadStatus action) override;
    void HandleDispatchAction(DTitleViewAction action) override;

    bool IsShutdown() const { return _isShutdown; }
    DownloadData SumOfDownloads() const;
    void UpdateStatus();
    void TickResetTimer();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<ViewController> _viewController{this};
    Inject<IAssetDownloader> _assetDownloader{this};

    Ref<DownloadOverlayView> _view;
    std::map<std::string, DownloadData> _downloadsByBundle;
    bool _isDirty = false;
    bool _isShutdown = false;
    /// 0 while it is not running.
    float _resetTimerS = 0.0f;
    float _nextStatusUpdateTimeS = 0.0f;
};

}  // namespace Taviolo

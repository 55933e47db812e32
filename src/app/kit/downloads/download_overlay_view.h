#pragma once

#include <cstdint>

#include "engine/tween/tweens.h"
#include "framework/views/view.h"

namespace Taviolo {

/// Slides in from the bottom edge to say how much of a download has arrived.
class DownloadOverlayView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RectTransform>, Container);
        SERIALIZED(Ref<Label>, ProgressLabel);
    };

    ViewDepth Depth() const override { return ViewDepth::System; }
    bool CanTriggerContextualMessages() const override { return false; }
    bool WillHandleBackButton() const override { return false; }
    /// False from the moment it starts to slide out.
    bool IsShowing() const override;

    void Show();
    void Hide();
    void SetDownloadProgress(uint64_t bytesDownloaded, uint64_t totalBytes);
    /// A suppressed overlay is not drawn, but counts as showing.
    void Suppress(bool suppress);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Ref<TweenSequence> _showSequence;
    Ref<TweenSequence> _hideSequence;
    uint64_t _currentBytesDownloaded = 0;
    uint64_t _currentTotalBytes = 0;
};

}  // namespace Taviolo

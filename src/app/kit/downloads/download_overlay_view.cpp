/*
 * Slides the overlay in and out with two reusable sequences, built when the asset has loaded, and
 * writes the progress in megabytes. Show and Hide do nothing when the overlay is already in the
 * state asked for or on its way there.
 */
#include "app/kit/downloads/download_overlay_view.h"

namespace Taviolo {
namespace {

constexpr float BYTES_IN_MB = 1048576.0f;
constexpr float SLIDE_IN_S = 0.2f;
constexpr float SLIDE_OUT_S = 0.1f;

float InMegabytes(uint64_t bytes) {
    return static_cast<float>(bytes) / BYTES_IN_MB;
}

}  // namespace

REGISTER_VIEW(DownloadOverlayView);

bool DownloadOverlayView::IsShowing() const {
    // The view stays active during the slide out. Not counting that as showing lets Show bring it
    // back midway, and keeps a second Hide from starting the slide again.
    return AView::IsShowing() && !(_hideSequence && _hideSequence->IsPlaying());
}

void DownloadOverlayView::Show() {
    if (IsShowing()) {
        return;
    }
    for (const Ref<Label>& label : _component->GetComponentsInChildren<Label>(Search::IncludeInactive)) {
        label->ValidateFont();
    }
    AView::Show(true);
    _hideSequence->Seek(SLIDE_OUT_S);
    _showSequence->Restart();
}

void DownloadOverlayView::Hide() {
    if (!IsShowing()) {
        return;
    }
    Fields().ProgressLabel->SetText("");
    // The figures are forgotten along with the text. Otherwise a later download with the same
    // numbers would look unchanged and leave the label empty.
    _currentBytesDownloaded = 0;
    _currentTotalBytes = 0;
    _showSequence->Seek(SLIDE_IN_S);
    _hideSequence->Restart();
}

void DownloadOverlayView::SetDownloadProgress(uint64_t bytesDownloaded, uint64_t totalBytes) {
    if (bytesDownloaded == _currentBytesDownloaded && totalBytes == _currentTotalBytes) {
        return;
    }
    _currentBytesDownloaded = bytesDownloaded;
    _currentTotalBytes = totalBytes;
    Fields().ProgressLabel->SetText(
        _lm->Localize("DOWNLOAD_BYTES_PROGRESS", InMegabytes(bytesDownloaded), InMegabytes(totalBytes)));
}

void DownloadOverlayView::Suppress(bool suppress) {
    Fields().MainCanvas->SetEnabled(!suppress);
}

void DownloadOverlayView::ViewAssetLoaded() {
    const Ref<RectTransform>& container = Fields().Container;
    _showSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    // The resting height is read from the layout here, before a slide has moved the container.
    _showSequence->Append(Tweens::AnchorPosY(container, container->AnchoredPosition().y, SLIDE_IN_S));
    _hideSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    // The view is switched off only when the slide ends, or it would vanish at once.
    _hideSequence->Append(Tweens::AnchorPosY(container, -container->Height(), SLIDE_OUT_S))
        ->OnComplete({this, [this] { AView::Show(false); }});
    Fields().ProgressLabel->SetText("");
}

void DownloadOverlayView::ViewShuttingDown() {
    KillTween(_showSequence);
    KillTween(_hideSequence);
}

}  // namespace Taviolo

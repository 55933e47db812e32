/*
 * Fades a cover in and out with two reusable sequences, built once when the asset loads and
 * restarted at each show and hide. High-priority loading begins in ViewShown, and ends when a
 * fade-out starts or the view is hidden.
 */
#include "app/kit/scrims/backdrop_scrim_view.h"

#include "app/services/graphics_settings.h"

namespace Taviolo {

REGISTER_VIEW(BackdropScrimView);

void BackdropScrimView::Hide() {
    GraphicsSettings::EndHighPriorityLoading();
    // Both sequences drive the same alpha, so the reveal must stop before the fade-out runs.
    _revealSequence->Pause();
    _hideSequence->Restart();
}

void BackdropScrimView::ViewAssetLoaded() {
    const Ref<CanvasGroup>& cover = Fields().CanvasGroup;
    _hideSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    // The end of the fade is what hides the view; Hide itself returns with the cover still up.
    _hideSequence->Append(Tweens::Fade(cover, 0.0f, Fields().HideDuration)->From(1.0f))
        ->OnComplete({this, [this] { Show(false); }});
    _revealSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    _revealSequence->Insert(Fields().ScrimRevealDelay,
                            Tweens::Fade(cover, 1.0f, Fields().RevealDuration)->From(0.0f));
}

void BackdropScrimView::ViewShuttingDown() {
    KillTween(_revealSequence);
    KillTween(_hideSequence);
}

void BackdropScrimView::ViewShown() {
    GraphicsSettings::BeginHighPriorityLoading();
    _revealSequence->Restart();
    if (ShowImmediately) {
        _revealSequence->Complete();
    }
    AScrimView::ViewShown();
}

void BackdropScrimView::ViewHidden() {
    GraphicsSettings::EndHighPriorityLoading();
    _hideSequence->Pause();
    AScrimView::ViewHidden();
}

}  // namespace Taviolo

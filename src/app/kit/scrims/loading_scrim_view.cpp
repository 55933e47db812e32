/*
 * Fades in a blocking cover after a delay, with an optional label and one of two looks. One
 * sequence, built at load, plays at each show and rewinds at each hide, so that the next show
 * waits out the delay again. ShowImmediately and HeavyScrim are read in ViewShown, so they must be
 * set before it.
 */
#include "app/kit/scrims/loading_scrim_view.h"

namespace Taviolo {

REGISTER_VIEW(LoadingScrimView);

void LoadingScrimView::SetLabelText(const std::string& labelText, std::optional<float> labelTextArg) {
    Fields().Label->ValidateFont();
    Fields().LabelParent->SetActive(!labelText.empty());
    Fields().Label->SetText(labelTextArg ? Format(labelText, *labelTextArg) : labelText);
}

void LoadingScrimView::ViewAssetLoaded() {
    Fields().Label->SetText("");
    const auto fadeIn = Tweens::Fade(Fields().CanvasGroup, 1.0f, Fields().RevealDuration)->From(0.0f);
    _revealSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    // The zero-length fade at time zero makes the cover transparent through the delay.
    _revealSequence->Insert(0.0f, Tweens::Fade(Fields().CanvasGroup, 0.0f, 0.0f))
        ->Insert(Fields().ScrimRevealDelay, fadeIn->SetEase(Ease::InQuad));
}

void LoadingScrimView::ViewShuttingDown() {
    KillTween(_revealSequence);
}

void LoadingScrimView::ViewShown() {
    if (ShowImmediately) {
        _revealSequence->Complete();
    } else {
        _revealSequence->Play();
    }
    Fields().HeavyScrim->SetActive(HeavyScrim);
    Fields().LightScrim->SetActive(!HeavyScrim);
    AScrimView::ViewShown();
}

void LoadingScrimView::ViewHidden() {
    _revealSequence->Rewind();
}

}  // namespace Taviolo

/*
 * Slides and fades a connection sign in and out with one reversible sequence, whose direction
 * doubles as the record of whether the sign is wanted, while a separate endless tween blinks the
 * icon.
 */
#include "battle/hud/battle_bad_connection_widget.h"

#include "engine/ui/rect_transform.h"

namespace Taviolo {

REGISTER_TYPE(BattleBadConnectionWidget);

void BattleBadConnectionWidget::Initialize() {
    const auto rect = _badConnectionCanvas->GetComponent<RectTransform>();
    const float restY = rect->AnchoredPosition().y;
    // The sign drops in from half its height above its resting place.
    const float raisedY = restY + rect->Height() / 2.0f;

    _showSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    _showSequence
        ->Append(Tweens::AnchorPosY(rect, restY, _showDurationS)->From(raisedY)->SetEase(Ease::OutExpo))
        ->Join(Tweens::Fade(_badConnectionCanvas, 1.0f, _showDurationS)->From(0.0f)->SetEase(Ease::OutExpo));
    // A new sequence faces forwards, which Show would read as already shown; flipping it lets the
    // first Show(true) through.
    _showSequence->Flip();

    // The sign blinks only while it shows: blinking unseen would have its canvas painted again every frame.
    _blinkTween = Tweens::Fade(_badConnectionIcon, _blinkFadeAlpha, _blinkDurationS)
                      ->SetLoops(Tween::FOREVER, LoopType::Yoyo)
                      ->Keep()
                      ->Unscaled()
                      ->Pause();
    _showSequence->OnRewound({this, [this] { _blinkTween->Pause(); }});
}

// Repeating the current state does nothing, so this can be called on each report without
// restarting the slide. On hiding, the blink runs on until the slide has fully rewound.
void BattleBadConnectionWidget::Show(bool show) {
    if (show && _showSequence->IsBackwards()) {
        _blinkTween->Play();
        _showSequence->PlayForward();
    } else if (!show && !_showSequence->IsBackwards()) {
        _showSequence->PlayBackwards();
    }
}

void BattleBadConnectionWidget::Shutdown() {
    KillTween(_showSequence);
    KillTween(_blinkTween);
}

}  // namespace Taviolo

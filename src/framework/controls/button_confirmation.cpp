/*
 * Runs the two-press state of a button: asking, waiting with a countdown, then expiry or reset.
 * ShowConfirmation sets the waiting flag and plays one reusable sequence, forward to bring in the
 * prompt and backward to bring back the captions. OnUpdate counts the wait down and plays the way
 * back when it ends. NoteAskingTap and IsSecondHalfOfAskingTap work as a pair, so that a quick
 * double tap can be told from a real second press.
 */
#include "framework/controls/button_confirmation.h"

#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "framework/controls/interactable_override_button.h"
#include "framework/controls/label.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI {
namespace {

/// How far the prompt rises into its place, and the captions out of theirs.
constexpr float RISE = 20.0f;

// A caption that sits under another caption is already carried by its parent's rise. The test
// against the caption itself keeps it from counting as its own parent.
bool MovesWithAnother(const Ref<Graphic>& caption, const std::vector<Ref<Graphic>>& captions) {
    return std::ranges::any_of(captions, [&](const Ref<Graphic>& other) {
        return other && other != caption && caption->GetTransform()->IsChildOf(*other->GetTransform());
    });
}

}  // namespace

REGISTER_TYPE(ButtonConfirmation);

void ButtonConfirmation::OnWake() {
    EngineUtil::DefaultToOwn(_button, *this);
    EnableGradient(false);
    ShowPrompt(false);
    // With nothing to swap out, the component turns itself off and builds no sequence, so
    // WaitingForConfirmationPress stays false and ShowConfirmation does nothing.
    if (!_button || _button->Captions().empty()) {
        SetEnabled(false);
        return;
    }
    BuildSequence();
}

void ButtonConfirmation::OnDisable() {
    // Turned off while it asked, as when the price is no longer the player's to pay, the prompt would stand
    // over a button that no longer waits for it, and its time would never run out. Hidden with its button,
    // it keeps asking.
    if (!IsEnabled() && _waitingForConfirmationPress) {
        ResetState();
    }
}

void ButtonConfirmation::OnUpdate() {
    if (!_waitingForConfirmationPress || _confirmTimer <= 0.0f) {
        return;
    }
    _confirmTimer -= Chronos::DeltaTimeS();
    if (_confirmTimer <= 0.0f) {
        // The event fires before the state changes, so a listener still sees the button as
        // waiting.
        ConfirmationExpired();
        ShowConfirmation(false);
    }
}

void ButtonConfirmation::ShowConfirmation(bool show) {
    if (!_confirmSeq) {
        return;
    }
    _waitingForConfirmationPress = show;
    // This clears any earlier tap, so NoteAskingTap has to come after ShowConfirmation(true);
    // called before it, the note would be lost.
    _askedAt.reset();
    if (!show) {
        _confirmSeq->PlayBackwards();
        return;
    }
    _confirmSeq->PlayForward();
    _confirmTimer = _confirmTimeoutSeconds;
    ConfirmationInitiated();
}

void ButtonConfirmation::NoteAskingTap(Vector2 position) {
    _askedAt = position;
    _askedAtS = Time::RealtimeS();
}

bool ButtonConfirmation::IsSecondHalfOfAskingTap(Vector2 pressPosition, double pressedAtS) const {
    if (!WaitingForConfirmationPress() || !_askedAt ||
        pressedAtS - _askedAtS > CustomStandaloneInputModule::DOUBLE_TAP_S) {
        return false;
    }
    const Ref<EventSystem> events = EventSystem::Current();
    // Without an event system the slop is 0, and only a press on the very same spot counts as the
    // second half.
    const float slop = static_cast<float>(events ? events->PixelDragThreshold() : 0) *
                       CustomStandaloneInputModule::DOUBLE_TAP_SLOP_IN_DRAG_THRESHOLDS;
    return (pressPosition - *_askedAt).LengthSquared() <= slop * slop;
}

void ButtonConfirmation::ResetState() {
    _waitingForConfirmationPress = false;
    _askedAt.reset();
    if (!_confirmSeq) {
        return;
    }
    // Rewinding puts the tweened values back to their start. The two calls after it set what is
    // visible directly, without relying on the sequence's callbacks.
    _confirmSeq->Rewind();
    ShowButtonCaptions(true);
    ShowPrompt(false);
}

void ButtonConfirmation::ShowPromptOverNewCaptions() {
    // On its way in, the prompt hides the captions as it arrives.
    if (!WaitingForConfirmationPress() || !_confirmSeq || _confirmSeq->IsPlaying()) {
        return;
    }
    ShowButtonCaptions(false);
    ShowPrompt(true);
}

void ButtonConfirmation::BuildSequence() {
    _confirmSeq = Tweens::Sequence(this)->Reusable();
    // Both callbacks read the direction of play. Forward, the prompt appears at the start and the
    // captions go at the end; backward, the captions return first and the prompt goes last.
    _confirmSeq->InsertCallback(0.0f, {this, [this] { ShowPrompt(!_confirmSeq->IsBackwards()); }});
    if (_confirmLabel) {
        AddFade(_confirmLabel, 0.0f, 1.0f);
        AddRise(_confirmLabel, -RISE, 0.0f);
    }
    const std::vector<Ref<Graphic>> captions = _button->Captions();
    for (const Ref<Graphic>& caption : captions) {
        if (!caption) {
            continue;
        }
        AddFade(caption, 1.0f, 0.0f);
        if (!MovesWithAnother(caption, captions)) {
            AddRise(caption, 0.0f, RISE);
        }
    }
    _confirmSeq->InsertCallback(_confirmAnimationDuration,
                                {this, [this] { ShowButtonCaptions(_confirmSeq->IsBackwards()); }});
}

void ButtonConfirmation::AddFade(const Ref<Graphic>& graphic, float from, float to) {
    // The tween of no length sets the starting value, and the second one moves on from there over
    // the full duration.
    _confirmSeq->Insert(0.0f, Tweens::Fade(graphic, from, 0.0f))
        ->Insert(0.0f, Tweens::Fade(graphic, to, _confirmAnimationDuration));
}

void ButtonConfirmation::AddRise(const Ref<Graphic>& graphic, float from, float to) {
    const Ref<Transform> transform = graphic->GetTransform();
    // The resting height is read once, when the sequence is built. With a rest of 5, the prompt
    // goes from -15 to 5 and a caption from 5 to 25.
    const float rest = transform->LocalPosition().y;
    _confirmSeq->Insert(0.0f, Tweens::LocalMoveY(transform, rest + from, 0.0f))
        ->Insert(0.0f, Tweens::LocalMoveY(transform, rest + to, _confirmAnimationDuration));
}

void ButtonConfirmation::ShowPrompt(bool show) {
    EngineUtil::SetActive(_confirmLabel, show);
}

void ButtonConfirmation::ShowButtonCaptions(bool show) {
    EnableGradient(!show);
    _button->ShowCaptions(show);
}

void ButtonConfirmation::EnableGradient(bool enable) {
    if (const Ref<Component> effect = Cast<Component>(_gradientEffect)) {
        effect->SetEnabled(enable);
    }
}

}  // namespace Tessark::UI

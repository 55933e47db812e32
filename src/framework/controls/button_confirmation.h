#pragma once

#include <optional>

#include "engine/core/vector.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Graphic;
class TweenSequence;
}  // namespace Engine

namespace Tessark::UI {

class AnimatedGradientEffect;
class InteractableOverrideButton;
class Label;

/// Makes a button ask for a second press: the first swaps its captions for a prompt, for a few seconds.
/// Disabled, it lets the first press through, and drops a prompt that it showed.
///
/// A player who taps twice quickly, as on a slow device, means one tap: the second half of such a double tap
/// (a press near the tap that asked, soon after it) does not give the confirmation that the first half asked
/// for, whichever button asks.
class ButtonConfirmation final : public Component {
public:
    Event<> ConfirmationInitiated;
    Event<> ConfirmationExpired;

    bool WaitingForConfirmationPress() const { return IsEnabled() && _waitingForConfirmationPress; }
    const Ref<Label>& GetLabel() const { return _confirmLabel; }

    void ShowConfirmation(bool show);

    /// Notes where the tap that asked for confirmation ended, so that its double tap's second half is known.
    void NoteAskingTap(Vector2 position);
    /// Whether a press there, at `pressedAtS` on the real-time clock, is the second half of the double tap
    /// whose first half asked for confirmation: it confirms nothing, and the button goes on waiting.
    bool IsSecondHalfOfAskingTap(Vector2 pressPosition, double pressedAtS) const;

    /// Back to the button's own look, at once and without an event.
    void ResetState();
    /// While the button waits for its second press, puts the prompt back over captions that the button's
    /// owner has just written anew, as when it shows the same offer again.
    void ShowPromptOverNewCaptions();

private:
    void OnWake() override;
    void OnDisable() override;
    void OnUpdate() override;
    void BuildSequence();
    void AddFade(const Ref<Graphic>& graphic, float from, float to);
    void AddRise(const Ref<Graphic>& graphic, float from, float to);
    void ShowPrompt(bool show);
    void ShowButtonCaptions(bool show);
    void EnableGradient(bool enable);

    /// Defaults to the button on the same object.
    SERIALIZED_OPTIONAL(Ref<InteractableOverrideButton>, _button);
    SERIALIZED(Ref<Label>, _confirmLabel);
    SERIALIZED_OPTIONAL(Ref<AnimatedGradientEffect>, _gradientEffect);
    SERIALIZED(float, _confirmTimeoutSeconds, 5.0f);
    SERIALIZED(float, _confirmAnimationDuration, 0.3f);

    Ref<TweenSequence> _confirmSeq;
    bool _waitingForConfirmationPress = false;
    float _confirmTimer = 0.0f;
    /// Where and when, on the real-time clock, the asking tap ended; none once confirmed or expired.
    std::optional<Vector2> _askedAt;
    double _askedAtS = 0;
};

}  // namespace Tessark::UI

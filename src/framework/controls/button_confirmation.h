#pragma once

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
/// Disabled, it lets the first press through.
class ButtonConfirmation final : public Component {
public:
    Event<> ConfirmationInitiated;
    Event<> ConfirmationExpired;

    bool WaitingForConfirmationPress() const { return IsEnabled() && _waitingForConfirmationPress; }
    const Ref<Label>& GetLabel() const { return _confirmLabel; }

    void ShowConfirmation(bool show);

    /// Back to the button's own look, at once and without an event.
    void ResetState();

private:
    void OnWake() override;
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
};

}  // namespace Tessark::UI

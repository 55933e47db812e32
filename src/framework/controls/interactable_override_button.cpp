/*
 * Puts a left click through up to two optional gates, the cooldown and then the confirmation,
 * before it reaches the listeners of `Clicked`. Pointer down notes when the press began, and the
 * click hands that time to the confirmation.
 */
#include "framework/controls/interactable_override_button.h"

#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/button_cooldown.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI {

REGISTER_TYPE(InteractableOverrideButton);

void InteractableOverrideButton::OnFieldsLoaded() {
    Button::OnFieldsLoaded();
    EngineUtil::DefaultToOwn(_confirmationComponent, *this);
    EngineUtil::DefaultToOwn(_cooldownComponent, *this);
}

void InteractableOverrideButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    if (_icon && GetTransition() == Transition::ColorTint) {
        const Color tint = state == SelectionState::Disabled ? Colors().DisabledColor : Color::White();
        // The target keeps the icon's present tint alpha, so the fade changes its colour and not
        // its transparency.
        _icon->CrossFadeTint(tint.WithAlpha(_icon->TintAlpha()), instant ? 0.0f : Colors().FadeDurationS);
    }
}

void InteractableOverrideButton::ShowCaptions(bool show) {
    for (const Ref<Graphic>& caption : Captions()) {
        EngineUtil::SetActive(caption, show);
    }
}

void InteractableOverrideButton::OnPointerDown(PointerEvent& event) {
    _pressedAtS = Time::RealtimeS();
    Button::OnPointerDown(event);
}

void InteractableOverrideButton::OnPointerClick(PointerEvent& event) {
    // `_allowInputOnDisable` lifts only the interactable test; an inactive or disabled button
    // still ignores the click.
    const bool takesInput = IsActiveAndEnabled() && (IsInteractable() || _allowInputOnDisable);
    if (event.Button != MouseButton::Left || !takesInput) {
        return;
    }
    // Tested before the confirmation, so a click during the cooldown neither asks nor confirms.
    if (_cooldownComponent && !_cooldownComponent->HasExpired()) {
        _cooldownComponent->ClickedOnCooldown();
        return;
    }
    if (_confirmationComponent && _confirmationComponent->IsEnabled()) {
        if (_confirmationComponent->IsSecondHalfOfAskingTap(event.PressPosition, _pressedAtS)) {
            return;
        }
        // Read before `ShowConfirmation`, because it decides both that call's argument and whether
        // the click ends here: the first press only asks, a later one falls through to `Clicked`.
        const bool isFirstPress = !_confirmationComponent->WaitingForConfirmationPress();
        _confirmationComponent->ShowConfirmation(isFirstPress);
        if (isFirstPress) {
            _confirmationComponent->NoteAskingTap(event.Position);
            return;
        }
    }
    Clicked();
}

}  // namespace Tessark::UI

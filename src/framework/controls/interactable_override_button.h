#pragma once

#include "engine/ui/button.h"
#include "framework/tessark.h"

namespace Tessark::UI {

class ButtonConfirmation;
class ButtonCooldown;

/// A button whose click may be held back by a cooldown or by a second press to confirm, and which may report
/// clicks while it is not interactable.
class InteractableOverrideButton : public Button {
public:
    const Ref<ButtonConfirmation>& ConfirmationComponent() const { return _confirmationComponent; }
    const Ref<ButtonCooldown>& CooldownComponent() const { return _cooldownComponent; }

    /// What the button says, which a countdown or a request to confirm takes the place of.
    virtual std::vector<Ref<Graphic>> Captions() const { return {}; }
    virtual void ShowCaptions(bool show);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    void OnFieldsLoaded() override;

protected:
    /// Dims the icon with the face, so that an icon on a button that cannot be used does not read as usable.
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    SERIALIZED(bool, _allowInputOnDisable);
    /// Both default to those on the button's own object.
    SERIALIZED_OPTIONAL(Ref<ButtonConfirmation>, _confirmationComponent);
    SERIALIZED_OPTIONAL(Ref<ButtonCooldown>, _cooldownComponent);
    /// The picture on the face, if it has one, beside its words or in their place.
    SERIALIZED_OPTIONAL(Ref<Graphic>, _icon);

    /// When, on the real-time clock, the press that a click ends began.
    double _pressedAtS = 0;
};

}  // namespace Tessark::UI

/*
 * Offers its label as the one caption, and recolours it after the base button has handled each
 * state transition.
 */
#include "framework/controls/label_button.h"

namespace Tessark::UI {

REGISTER_TYPE(LabelButton);

std::vector<Ref<Graphic>> LabelButton::Captions() const {
    return {_label};
}

void LabelButton::DoStateTransition(SelectionState state, bool instant) {
    InteractableOverrideButton::DoStateTransition(state, instant);
    ColorLabelFor(state, _label, _defaultLabelColor, _disabledLabelColor);
}

}  // namespace Tessark::UI

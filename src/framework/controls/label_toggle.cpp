/*
 * Lets the base toggle handle a state transition first, then recolours the label for that state.
 */
#include "framework/controls/label_toggle.h"

namespace Tessark::UI {

REGISTER_TYPE(LabelToggle);

void LabelToggle::DoStateTransition(SelectionState state, bool instant) {
    Toggle::DoStateTransition(state, instant);
    ColorLabelFor(state, _label, _defaultLabelColor, _disabledLabelColor);
}

}  // namespace Tessark::UI

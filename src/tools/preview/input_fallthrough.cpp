/*
 * Wraps the drag and scroll events this component receives into one kind of action, told apart by
 * its Action field, and dispatches them with the state of the Shift keys at that moment.
 */
#include "tools/preview/input_fallthrough.h"

#include "engine/ui/input.h"
#include "engine/ui/pointer_event.h"
#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark::Vossel {

REGISTER_TYPE(InputFallthrough);

void InputFallthrough::OnDrag(PointerEvent& eventData) {
    // The action carries a pointer to the caller's event, not a copy, so its lifetime remains the
    // caller's.
    _dispatchSystem->Dispatch(DInputFallthroughAction{.Action = DInputFallthroughAction::ActionType::OnDrag,
                                                      .EventData = &eventData,
                                                      .AltMode = IsAltMode()});
}

void InputFallthrough::OnScroll(PointerEvent& eventData) {
    _dispatchSystem->Dispatch(DInputFallthroughAction{.Action = DInputFallthroughAction::ActionType::OnScroll,
                                                      .EventData = &eventData,
                                                      .AltMode = IsAltMode()});
}

// Either Shift key is enough.
bool InputFallthrough::IsAltMode() {
    return Input::IsHeld(Key::LeftShift) || Input::IsHeld(Key::RightShift);
}

}  // namespace Tessark::Vossel

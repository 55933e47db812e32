/*
 * Tells clicks from drags by one flag: a click that arrives between a drag's begin and its end is
 * dropped.
 */
#include "app/kit/widgets/draggable_button.h"

namespace Taviolo {

REGISTER_TYPE(DraggableButton);

void DraggableButton::OnBeginDrag(PointerEvent&) {
    _dragging = true;
    if (_dispatch) {
        _dispatch->Dispatch(DBeginDrag{});
    }
}

void DraggableButton::OnEndDrag(PointerEvent&) {
    _dragging = false;
}

void DraggableButton::OnPointerClick(PointerEvent&) {
    if (!_dragging) {
        OnClick();
    }
}

}  // namespace Taviolo

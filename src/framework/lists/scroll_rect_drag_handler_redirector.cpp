/*
 * Gives a drag that starts across this object's scroll view to a second view that scrolls the
 * other way.
 */
#include "framework/lists/scroll_rect_drag_handler_redirector.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace Tessark::UI {

REGISTER_TYPE(ScrollRectDragHandlerRedirector);

void ScrollRectDragHandlerRedirector::OnBeginDrag(PointerEvent& event) {
    if (!_thisScrollRect || !_redirectScrollRect ||
        _thisScrollRect->IsHorizontal() == _redirectScrollRect->IsHorizontal()) {
        return;
    }
    // Measured from the press: (3, 10) goes across a horizontal view, while an exact diagonal is
    // not passed on.
    const Vector2 drag = event.Position - event.PressPosition;
    const bool goesAcross = (std::abs(drag.x) > std::abs(drag.y) && _thisScrollRect->IsVertical()) ||
                            (std::abs(drag.y) > std::abs(drag.x) && _thisScrollRect->IsHorizontal());
    if (goesAcross) {
        event.PointerDrag = _redirectScrollRect->GetSceneObject();
        // The new drag target is told of the beginning here, with the same event.
        _redirectScrollRect->OnBeginDrag(event);
    }
}

void ScrollRectDragHandlerRedirector::OnWake() {
    _thisScrollRect = GetComponent<ScrollView>();
}

}  // namespace Tessark::UI

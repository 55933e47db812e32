/*
 * Turns scrolling and raycasts on or off at each resize by whether the content outgrows the
 * viewport, on the axes that waking recorded.
 */
#include "framework/lists/scroll_rect_input_toggler.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace Tessark::UI {

REGISTER_TYPE(ScrollRectInputToggler);

void ScrollRectInputToggler::OnRectResized() {
    if (!_scrollRectInputHandler || !_scrollRect || !_scrollRectViewportTransform ||
        !_scrollRectContentTransform) {
        return;
    }
    // Content 300 high in a viewport of 400 gives -100 and stops vertical scrolling; an exact fit
    // stops it too.
    const Vector2 overhang = _scrollRectContentTransform->Size() - _scrollRectViewportTransform->Size();
    const bool vertical = _scrollVertical && overhang.y > 0.0f;
    const bool horizontal = _scrollHorizontal && overhang.x > 0.0f;
    _scrollRectInputHandler->SetRaycastTarget(vertical || horizontal);
    _scrollRect->SetVertical(vertical);
    _scrollRect->SetHorizontal(horizontal);
}

void ScrollRectInputToggler::OnWake() {
    if (!_scrollRect) {
        _scrollRect = GetComponentInParent<ScrollView>();
    }
    if (!_scrollRect) {
        return;
    }
    // Kept apart from the view's own flags, which resizing overwrites: an axis switched off could
    // otherwise never come back.
    _scrollVertical = _scrollRect->IsVertical();
    _scrollHorizontal = _scrollRect->IsHorizontal();
    _scrollRectViewportTransform = _scrollRect->Viewport();
    _scrollRectContentTransform = _scrollRect->Content();
}

}  // namespace Tessark::UI

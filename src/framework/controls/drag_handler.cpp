/*
 * Passes drags on as events and, at the end of each, compares its duration and distance with the
 * limits for a swipe.
 */
#include "framework/controls/drag_handler.h"

#include <cmath>

#include "engine/scene/time.h"

namespace Tessark::UI {

REGISTER_TYPE(DragHandler);

void DragHandler::OnBeginDrag(PointerEvent& event) {
    _startDragPos = event.Position;
    _dragStartTime = Time::NowS();
    BeginDrag(event);
}

void DragHandler::OnDrag(PointerEvent& event) {
    Drag(event);
}

void DragHandler::OnEndDrag(PointerEvent& event) {
    const Vector2 drag = event.Position - _startDragPos;
    EndDrag(event, Classify(drag), drag);
}

DragHandler::Swipe DragHandler::Classify(Vector2 drag) const {
    if (Time::NowS() - _dragStartTime >= SWIPE_TIME) {
        return Swipe::None;
    }
    // Direction doesn't matter, only length. With both thresholds at 100, a quick drag of (-120,
    // 10) is an XSwipe and one of (-120, 130) an XYSwipe.
    const bool isAlongX = std::abs(drag.x) >= std::abs(_swipeThresholdX);
    const bool isAlongY = std::abs(drag.y) >= std::abs(_swipeThresholdY);
    if (isAlongX) {
        return isAlongY ? Swipe::XYSwipe : Swipe::XSwipe;
    }
    return isAlongY ? Swipe::YSwipe : Swipe::None;
}

}  // namespace Tessark::UI

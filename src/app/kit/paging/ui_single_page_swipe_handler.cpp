/*
 * Moves a page with the finger and, once the owner answers a request to navigate, slides it out
 * and back in. A drag or a button only calls the owner's functions; `DoNavigate` starts the slide,
 * whose middle step has the owner swap the content. `Initialize` has to run before all else, since
 * it stores those functions and builds both slides.
 */
#include "app/kit/paging/ui_single_page_swipe_handler.h"

#include "framework/util/math_util.h"

namespace Taviolo {

namespace {

constexpr float OFF_SCREEN_X = 2000.0f;
constexpr float SLIDE_S = 0.2f;

}  // namespace

REGISTER_TYPE(UiSinglePageSwipeHandler);

void UiSinglePageSwipeHandler::Initialize(Action tweenOutFinished, Action navigateLeft, Action navigateRight,
                                          Predicate canNavigateLeftFunc, Predicate canNavigateRightFunc) {
    // Taken before the slides are built, because `CreateSlide` fixes this x as their end.
    _pageRectStartingPos = _pageRect->LocalPosition().XY();
    _tweenOutFinished = std::move(tweenOutFinished);
    _navigateLeft = std::move(navigateLeft);
    _navigateRight = std::move(navigateRight);
    _canNavigateLeftFunc = std::move(canNavigateLeftFunc);
    _canNavigateRightFunc = std::move(canNavigateRightFunc);

    _dragHandler->BeginDrag.Add({this, [this] { _dragDeltaX = 0.0f; }});
    _dragHandler->Drag.Add({this, &UiSinglePageSwipeHandler::Drag});
    _dragHandler->EndDrag.Add({this, &UiSinglePageSwipeHandler::EndDrag});
    _navigateLeftButton->Clicked.Add({this, [this] { _navigateLeft(); }});
    _navigateRightButton->Clicked.Add({this, [this] { _navigateRight(); }});
    _tweenLeftSequence = CreateSlide(-OFF_SCREEN_X);
    _tweenRightSequence = CreateSlide(OFF_SCREEN_X);
}

void UiSinglePageSwipeHandler::Shutdown() {
    // The slides go first, as their callback uses the functions cleared below.
    KillTween(_tweenLeftSequence);
    KillTween(_tweenRightSequence);
    _dragHandler->BeginDrag.RemoveAllOf(this);
    _dragHandler->Drag.RemoveAllOf(this);
    _dragHandler->EndDrag.RemoveAllOf(this);
    _navigateLeftButton->Clicked.RemoveAllOf(this);
    _navigateRightButton->Clicked.RemoveAllOf(this);
    _tweenOutFinished = _navigateLeft = _navigateRight = nullptr;
    _canNavigateLeftFunc = _canNavigateRightFunc = nullptr;
}

void UiSinglePageSwipeHandler::DoNavigate(bool playTween, bool moveLeft, bool moveRight) {
    if (!playTween || !(moveLeft || moveRight)) {
        TweenOutFinished();
        return;
    }
    // Both slides move the same page, so neither may still run when one restarts. If both flags
    // are set, left wins.
    _tweenLeftSequence->Pause();
    _tweenRightSequence->Pause();
    (moveLeft ? _tweenLeftSequence : _tweenRightSequence)->Restart();
}

Ref<TweenSequence> UiSinglePageSwipeHandler::CreateSlide(float exitX) {
    const Ref<TweenSequence> slide = Tweens::Sequence(this)->Reusable();
    // For an `exitX` of -2000 the page leaves to the left, jumps unseen to 2000, has its content
    // swapped there and comes in from the right.
    return slide->Append(Tweens::LocalMoveX(_pageRect, exitX, SLIDE_S))
        ->Append(Tweens::LocalMoveX(_pageRect, -exitX, 0.0f))
        ->AppendCallback({this, &UiSinglePageSwipeHandler::TweenOutFinished})
        ->Append(Tweens::LocalMoveX(_pageRect, _pageRectStartingPos.x, SLIDE_S));
}

void UiSinglePageSwipeHandler::Drag(PointerEvent& event) {
    _dragDeltaX += event.Delta.x;
    // Worked out from the whole drag, not added to the page's last position, so the resistance
    // does not pile up from event to event.
    const float offset = _dragDeltaX - MathUtil::RubberDelta(_dragDeltaX, DRAG_RESISTANCE);
    _pageRect->SetLocalPosition({_pageRectStartingPos.x + offset, _pageRectStartingPos.y, 0.0f});
}

void UiSinglePageSwipeHandler::EndDrag(PointerEvent&, DragHandler::Swipe swipe, Vector2 drag) {
    // A swipe needs no distance, while a slow drag of 200 pixels falls short of 250 and puts the
    // page back. Dragging to the left navigates right.
    const float threshold = swipe == DragHandler::Swipe::XSwipe ? 0.0f : DRAG_NAVIGATE_THRESHOLD;
    if (drag.x < -threshold && _canNavigateRightFunc()) {
        _navigateRight();
    } else if (drag.x > threshold && _canNavigateLeftFunc()) {
        _navigateLeft();
    } else {
        _pageRect->SetLocalPosition(Vector3(_pageRectStartingPos));
    }
}

void UiSinglePageSwipeHandler::TweenOutFinished() {
    // The predicates are asked before the owner's callback, so they must answer for the new page
    // by then.
    _navigateLeftButton->SetInteractable(_canNavigateLeftFunc());
    _navigateRightButton->SetInteractable(_canNavigateRightFunc());
    _tweenOutFinished();
}

}  // namespace Taviolo

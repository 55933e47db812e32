/*
 * Turns the pages of a book by dragging, by a swipe or on request. A turn starts only from idle;
 * OnUpdate then moves the page, following the pointer, an arc or a straight line, according to the
 * mode. Letting go of a drag picks one of the last two. A turn that goes through is announced by
 * PageFlipped, and the book then returns to idle.
 */
#include "app/kit/paging/single_page_flip_book.h"

#include <algorithm>

#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

// A page turned back comes slower and flatter, and from part of the way, as the left page is mostly out of
// sight.
constexpr float BACKWARD_DURATION_FACTOR = 1.6f;
constexpr float BACKWARD_START_PROGRESS = 0.4f;
constexpr float BACKWARD_FLATTENING = 0.8f;

}  // namespace

REGISTER_TYPE(SinglePageFlipBook);

void SinglePageFlipBook::SetPages(const Ref<RectTransform>& current, const Ref<RectTransform>& previous,
                                  const Ref<RectTransform>& next, bool leftInputEnabled,
                                  bool rightInputEnabled) {
    _currentPage = current;
    _previousPage = previous;
    _nextPage = next;
    _leftInputEnabled = leftInputEnabled;
    _rightInputEnabled = rightInputEnabled;
    // The current page is activated last, so it stays visible even if the same object is also
    // passed as a neighbour.
    EngineUtil::SetActive(previous, false);
    EngineUtil::SetActive(next, false);
    EngineUtil::SetActive(current, true);
}

void SinglePageFlipBook::AutoFlipPage(FlipDirection direction) {
    if (IsIdle() && CanFlip(direction)) {
        _flipDirection = direction;
        StartAutoFlip(0.0f);
    }
}

bool SinglePageFlipBook::CanFlip(FlipDirection direction) const {
    return direction == FlipDirection::RightToLeft ? _rightInputEnabled : _leftInputEnabled;
}

void SinglePageFlipBook::OnStart() {
    const Vector2 half = GetComponent<RectTransform>()->Size() / 2.0f;
    // Half a pixel short, so that a flat page never pulls at the spine.
    _pageWidth = half.x - 0.5f / GetTransform()->WorldScale().x;
    // Points are measured from the middle of the book, with the spine at x = 0. For a book of 800
    // by 600 the spine runs from y = -300 to 300, and the page edges lie just inside x = -400 and
    // 400.
    _spineBottom = {0.0f, -half.y};
    _spineTop = {0.0f, half.y};
    _edgeBottomRight = {_pageWidth, -half.y};
    _edgeBottomLeft = {-_pageWidth, -half.y};
    _pageDiagonalDistance = Distance(_spineTop, _edgeBottomRight);
    _turningPageClip->SetSize({2.0f * _pageWidth, 2.0f * (_pageWidth + half.y)});
    _initialRightPageShadowAlpha = _rightPageShadow->Alpha();
    EngineUtil::SetActive(_turningPageFront, false);
    EngineUtil::SetActive(_turningPageBack, false);

    _swipeHandler->EndDrag.Add({this, &SinglePageFlipBook::Flick});
    _leftDragHandler->BeginDrag.Add({this, [this] { BeginDrag(FlipDirection::LeftToRight); }});
    _rightDragHandler->BeginDrag.Add({this, [this] { BeginDrag(FlipDirection::RightToLeft); }});
    _leftDragHandler->EndDrag.Add({this, &SinglePageFlipBook::Release});
    _rightDragHandler->EndDrag.Add({this, &SinglePageFlipBook::Release});
}

void SinglePageFlipBook::OnUpdate() {
    if (IsIdle()) {
        return;
    }
    if (_mode == Mode::ManualDrag) {
        PositionTurn(PointerPosition());
        return;
    }
    const bool isTurningOver = _mode != Mode::PageReleasedReturnToCurrent;
    const Vector2 destination = isTurningOver ? EndFlipPos() : StartFlipPos();
    const bool isAuto = _mode == Mode::AutoFlip;
    // A reference, because the position worked out below reads the same timer.
    float& timer = isAuto ? _autoFlipState._timer : _pageReleasedState._timer;
    const float duration = isAuto ? _autoFlipState._duration : _pageReleasedState._duration;
    timer += Chronos::DeltaTimeS();
    if (timer < duration) {
        const PageReleasedState& released = _pageReleasedState;
        PositionTurn(isAuto ? AutoFlipPosition()
                            : Lerp(released._startPos, released._destination,
                                   Math::Clamp01(released._timer / released._duration)));
        return;
    }
    // Announced while the mode is not yet idle, so an AutoFlipPage called in answer does nothing.
    // A page that falls back is not announced.
    if (isTurningOver) {
        PageFlipped(_flipDirection);
    }
    PositionTurn(destination);
    Reset();
}

void SinglePageFlipBook::BeginDrag(FlipDirection direction) {
    if (IsIdle() && CanFlip(direction)) {
        _flipDirection = direction;
        _mode = Mode::ManualDrag;
        InitializeFlip(PointerPosition());
    }
}

void SinglePageFlipBook::Release(PointerEvent&, DragHandler::Swipe swipe, Vector2 drag) {
    // The end of a drag arrives here even when BeginDrag turned it down.
    if (_mode != Mode::ManualDrag) {
        return;
    }
    // A swipe the way the page is turning finishes the turn from where the page is: between 400
    // and -400, a page at x = 200 has a progress of 0.25.
    if (swipe == DragHandler::Swipe::XSwipe && (IsForward() ? drag.x < 0.0f : drag.x > 0.0f)) {
        StartAutoFlip(Math::InverseLerp(StartFlipPos().x, EndFlipPos().x, _turningPagePosition.x));
        return;
    }
    // 1 where the turn began, 0 at the spine or beyond it. With a start at x = 400, a corner let
    // go at 100 gives 0.25, and the page turns over if that is below the release threshold.
    const float shareOnItsSide = Math::Clamp01(_pageCornerPos.x / StartFlipPos().x);
    _mode = shareOnItsSide < _dragReleaseFlipPercent ? Mode::PageReleasedFlipPage
                                                     : Mode::PageReleasedReturnToCurrent;
    _pageReleasedState = {
        ._timer = 0.0f,
        ._duration = _pageReleasedTweenDuration,
        ._startPos = _turningPagePosition,
        ._destination = _mode == Mode::PageReleasedFlipPage ? EndFlipPos() : StartFlipPos()};
}

void SinglePageFlipBook::Flick(PointerEvent&, DragHandler::Swipe swipe, Vector2 drag) {
    if (IsIdle() && swipe == DragHandler::Swipe::XSwipe) {
        _flipDirection = drag.x > 0.0f ? FlipDirection::LeftToRight : FlipDirection::RightToLeft;
        StartAutoFlip(0.0f);
    }
}

void SinglePageFlipBook::StartAutoFlip(float startProgress) {
    // A drag may already be under way when this is called, so a refused turn has to be reset, not
    // just ignored.
    if (!CanFlip(_flipDirection)) {
        Reset();
        return;
    }
    _mode = Mode::AutoFlip;
    AutoFlipState& flip = _autoFlipState;
    flip._duration = _autoFlipDuration * (IsForward() ? 1.0f : BACKWARD_DURATION_FACTOR);
    // A backward turn ignores `startProgress`. With a base duration of 0.5 s it lasts 0.8 s and
    // starts at 0.32 s, leaving 0.48 s to be seen.
    flip._timer = flip._duration * (IsForward() ? Math::Clamp01(startProgress) : BACKWARD_START_PROGRESS);
    flip._maxFlipHeight = (_spineTop.y - _spineBottom.y) / 2.0f;
    flip._flipHeightModifier = IsForward() ? 0.0f : BACKWARD_FLATTENING;
    flip._startX = StartFlipPos().x;
    flip._endX = -flip._startX;
    InitializeFlip(AutoFlipPosition());
}

Vector2 SinglePageFlipBook::PointerPosition() const {
    // A touch goes before the mouse. A pointer that cannot be placed on the panel counts as the
    // start of the turn.
    const Vector2 pointer = Input::TouchCount() > 0 ? Input::GetTouch(0).Position : Input::MousePosition();
    return _bookPanel->ScreenToLocal(pointer).value_or(StartFlipPos());
}

Vector2 SinglePageFlipBook::AutoFlipPosition() const {
    const AutoFlipState& flip = _autoFlipState;
    // A duration of zero counts as finished, which also avoids dividing by it.
    const float share = flip._duration > 0.0f ? std::min(flip._timer / flip._duration, 1.0f) : 1.0f;
    const float x = flip._startX + (flip._endX - flip._startX) * share;
    const float height = flip._maxFlipHeight;
    // A parabola, lowest at both edges and highest over the spine. With a height of 300 and a
    // start at x = 400, it gives -300 at the edges, -75 at x = 200 and 0 at the spine. The
    // flattening of a backward turn lowers that peak to -240 and leaves the ends at -300.
    const float arc = flip._startX != 0.0f ? -height * x * x / (flip._startX * flip._startX) : -height;
    return {x, arc - flip._flipHeightModifier * (height + arc)};
}

}  // namespace Taviolo

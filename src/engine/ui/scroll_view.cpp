/*
 * Turns drags, wheel turns and scroll bar values into anchored positions of the content, with
 * bounds measured in the viewport's space. Handlers move the content as events arrive; the late
 * update then coasts or springs it, or samples its speed during a drag, and reports changed
 * rectangles to the bars and to ValueChanged. Bars steer the view through SetNormalizedPosition,
 * while the view updates them through Scrollbar::Show, which raises nothing, so the two do not
 * chase each other. _drag holds the event of the drag in progress and keeps coasting off until it
 * is cleared.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace Engine {
namespace {

// Content that is this near to an end is at it.
constexpr float TOLERANCE = 0.01f;
constexpr float MIN_SPEED = 1.0f;

// How quickly the velocity follows that of the finger, per second.
constexpr float VELOCITY_RESPONSE = 10.0f;
constexpr float RUBBER_STIFFNESS = 0.55f;

// How far content follows a finger that has pulled it past its end: never a whole view's size.
float RubberStretch(float pull, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The stretch nears the view's size as the pull grows: in a view of 100, a pull of 100 gives
    // (1 - 1 / 1.55) * 100, about 35 units.
    return (1.0f - 1.0f / (std::abs(pull) * RUBBER_STIFFNESS / viewSize + 1.0f)) * viewSize *
           Math::Sign(pull);
}

}  // namespace

REGISTER_TYPE(ScrollView);

Ref<RectTransform> ScrollView::Viewport() const {
    return _viewport ? _viewport : GetRectTransform();
}

void ScrollView::SetScrollbar(Axis axis, const Ref<Scrollbar>& scrollbar) {
    // Both bars are let go before the field changes, so that the replaced bar does not go on
    // moving this view.
    ListenToScrollbars(false);
    (axis == Axis::Horizontal ? _horizontalScrollbar : _verticalScrollbar) = scrollbar;
    ListenToScrollbars(IsActiveAndEnabled());
    // Forgetting the reported view makes the next ReportChanges see a difference and bring the new
    // bar up to date.
    _reportedView = {};
}

Vector2 ScrollView::NormalizedPosition() const {
    const Rect content = ContentBounds();
    const Rect view = Viewport()->GetRect();
    Vector2 position;
    for (const Axis axis : BOTH_AXES) {
        const float hidden = Along(content.Size() - view.Size(), axis);
        const float passed = Along(view.Min() - content.Min(), axis);
        // Content 300 long in a view of 100 hides 200; with its start 50 before the view's, the
        // position is 50 / 200 = 0.25. Content that fits hides nothing, so it is not divided by
        // and reads as 0 or 1.
        if (hidden > TOLERANCE) {
            Along(position, axis) = passed / hidden;
        } else {
            Along(position, axis) = passed > TOLERANCE ? 1.0f : 0.0f;
        }
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    for (const Axis axis : BOTH_AXES) {
        SetNormalizedPosition(axis, Along(position, axis));
    }
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    // Pending layout runs first, as the bounds below would otherwise be those from before it.
    Layout::RebuildMarked();
    if (!_content || !std::isfinite(position)) {
        return;
    }
    const Rect content = ContentBounds();
    const Rect view = Viewport()->GetRect();
    const float hidden = Along(content.Size() - view.Size(), axis);
    Vector2 target = _content->AnchoredPosition();
    // The first term brings the content's start to the view's, and the second moves it back by the
    // share asked for. With 200 hidden, 50 passed and a position of 0.75, the content moves by 50
    // - 150 = -100, after which 150 of 200 are passed.
    Along(target, axis) += Along(view.Min() - content.Min(), axis) - position * hidden;
    Along(_velocity, axis) = 0.0f;
    SetContentAnchoredPosition(target);
}

void ScrollView::OnPotentialDrag(PointerEvent& event) {
    if (event.Button == MouseButton::Left) {
        // A press catches content that is still coasting, before any drag begins.
        StopMovement();
    }
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    const std::optional<Vector2> pointer = Viewport()->ScreenToLocal(event.Position);
    if (event.Button != MouseButton::Left || !IsActiveAndEnabled() || !_content || !pointer) {
        return;
    }
    const Vector2 drag = event.Position - event.PressPosition;
    const Axis along = std::abs(drag.x) > std::abs(drag.y) ? Axis::Horizontal : Axis::Vertical;
    const Ref<SceneObject> around =
        UiEvents::FindHandler<IDragHandler>(UiEvents::ParentOf(*GetSceneObject()));
    // The axis is the one on which the pointer has gone further since the press. If the content
    // cannot move that way, the handler above takes over the event: PointerDrag names it as the
    // new target, and it is sent both opening calls, since it has had neither from this view. With
    // no handler above, the drag stays here.
    if (!CanMove(along) && around) {
        event.PointerDrag = around;
        UiEvents::Send(around, &IDragHandler::OnPotentialDrag, event);
        UiEvents::Send(around, &IDragHandler::OnBeginDrag, event);
        return;
    }
    _drag = &event;
    _dragStartPointer = *pointer;
    _dragStartPosition = _content->AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
    const std::optional<Vector2> pointer = Viewport()->ScreenToLocal(event.Position);
    if (_drag != &event || !_content || !pointer) {
        return;
    }
    // Reckoned from where the drag began and not from the last position, so that the rubber
    // stretch is not applied on top of itself from one event to the next.
    Vector2 position = _dragStartPosition + *pointer - _dragStartPointer;
    const Vector2 overshoot = Overshoot(position - _content->AnchoredPosition());
    // Taking off the overshoot puts the content exactly at its end; an elastic view then gives
    // back a part of it. In a view of 100, a finger 100 past the end leaves the content about 35
    // past it.
    position -= overshoot;
    if (_movementType == MovementType::Elastic) {
        const Vector2 viewSize = Viewport()->Size();
        position += {RubberStretch(overshoot.x, viewSize.x), RubberStretch(overshoot.y, viewSize.y)};
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (_drag == &event) {
        _drag = nullptr;
    }
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!_content) {
        return;
    }
    Vector2 move = event.ScrollDelta * -_wheelStep;
    const Ref<SceneObject> around =
        UiEvents::FindHandler<IScrollHandler>(UiEvents::ParentOf(*GetSceneObject()));
    // Most wheels turn one way only, so that way serves a view that scrolls sideways, unless the view around
    // it scrolls that way.
    const bool aroundScrollsAlong =
        around && std::ranges::any_of(around->Components(), [](const auto& other) {
            const auto* view = dynamic_cast<const ScrollView*>(other.Get());
            return view != nullptr && view->IsActiveAndEnabled() && view->CanMove(Axis::Vertical);
        });
    if (_horizontal && !_vertical && move.x == 0.0f && !aroundScrollsAlong) {
        // A delta of -1 with a step of 100 gives a move of 100 up, which becomes 100 to the left
        // and brings the right-hand part of the content into view.
        move = {-move.y, 0.0f};
    }
    const bool canFollow =
        (move.x != 0.0f && CanMove(Axis::Horizontal)) || (move.y != 0.0f && CanMove(Axis::Vertical));
    // Judged by whether the content fits, not by whether it is at its end: a longer content at its
    // end keeps the wheel and does not pass it on.
    if (!canFollow && around) {
        UiEvents::Send(around, &IScrollHandler::OnScroll, event);
        return;
    }
    StopMovement();
    // Overshoot(move) is how far past its end the move would leave the content, so the wheel stops
    // there without a stretch, in an elastic view too.
    SetContentAnchoredPosition(_content->AnchoredPosition() + move - Overshoot(move));
}

void ScrollView::OnEnable() {
    ListenToScrollbars(true);
}

void ScrollView::OnDisable() {
    ListenToScrollbars(false);
    _drag = nullptr;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    Layout::RebuildMarked();
    if (!_content) {
        return;
    }
    // Content that has laid itself out anew, as a section opened, changes what the layout around the view
    // was told of its length.
    if (_isLengthAsked && _content->Size() != _askedContentSize) {
        _askedContentSize = _content->Size();
        Layout::MarkForRebuild(*GetRectTransform());
    }
    // A drag that was handed to another object never ends here.
    if (_drag && _drag->PointerDrag != GetSceneObject()) {
        _drag = nullptr;
    }
    const float deltaS = Time::UnscaledDeltaS();
    if (deltaS > 0.0f && !_drag) {
        Coast(deltaS);
    } else if (deltaS > 0.0f && _inertia) {
        // While the finger holds the content, its speed is sampled and smoothed, so that Coast has
        // a velocity to go on with on release. At 60 frames a second, a sample weighs about a
        // sixth.
        const Vector2 speed = (_content->AnchoredPosition() - _previousPosition) / deltaS;
        _velocity = Lerp(_velocity, speed, deltaS * VELOCITY_RESPONSE);
    }
    // Recorded after any coasting, so that the next sample does not count this frame's move again.
    _previousPosition = _content->AnchoredPosition();
    ReportChanges();
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = _content->AnchoredPosition();
    // An axis that the view does not scroll keeps its present position, whatever the caller asks
    // for.
    _content->SetAnchoredPosition({_horizontal ? position.x : current.x, _vertical ? position.y : current.y});
}

// Content that lays itself out, as a column that fits its height, is laid out now at the width that it has,
// as its wrapped texts are as tall as that width makes them; content that a group above it places has been
// measured by that group's pass already.
float ScrollView::WholeContentLength(Axis axis) const {
    if (!Scrolls(axis) || !_content || !_content->GetSceneObject()->IsActiveInHierarchy()) {
        return -1.0f;
    }
    const RectTransform* parent = _content->ParentRect();
    _isLengthAsked = true;
    const LayoutGroup* group = parent != nullptr ? parent->Parts().layoutGroup.Get() : nullptr;
    const bool isPlaced = group != nullptr && group->CanLayOut() && Layout::TakesPart(*_content);
    if (!isPlaced) {
        Layout::ForceRebuild(*_content);
    }
    // Noted after the rebuild, so that a size which the rebuild itself changed does not look like
    // a new change in OnLateUpdate.
    _askedContentSize = _content->Size();
    return Layout::SizesOf(*_content, axis).Preferred;
}

bool ScrollView::CanMove(Axis axis) const {
    return Scrolls(axis) && _content &&
           Along(ContentBounds().Size() - Viewport()->GetRect().Size(), axis) > TOLERANCE;
}

// In the viewport's space. Content that is smaller than the view counts as grown to it about its pivot.
Rect ScrollView::ContentBounds() const {
    const Ref<RectTransform> viewport = Viewport();
    if (!_content) {
        return viewport->GetRect();
    }
    const Rect bounds = _content->BoundsIn(*viewport);
    // Content from 40 to 100 in a view from 0 to 100 lacks 40. With its pivot at 1 it counts as 0
    // to 100, so it rests at the top; with a pivot of 0 it counts as 40 to 140 and is out of place
    // by 40.
    const Vector2 lack = Max(viewport->Size() - bounds.Size(), Vector2::Zero());
    const Vector2 corner = bounds.Min() - lack * _content->Pivot();
    return Rect::FromMinMax(corner, corner + bounds.Size() + lack);
}

// How far past its end the content would be after a move.
Vector2 ScrollView::Overshoot(Vector2 move) const {
    if (_movementType == MovementType::Unrestricted) {
        return {};
    }
    const Rect content = ContentBounds();
    const Rect view = Viewport()->GetRect();
    Vector2 overshoot;
    for (const Axis axis : BOTH_AXES) {
        // As the bounds are at least as long as the view, only one of the two gaps can be open,
        // and the sign tells which: positive at the start, negative at the end. Content from 0 to
        // 300 in a view from 0 to 100, moved by 30, overshoots by 30; moved by -230, by -30.
        const float gapAtStart = std::max(Along(content.Min() + move - view.Min(), axis), 0.0f);
        const float gapAtEnd = std::max(Along(view.Max() - content.Max() - move, axis), 0.0f);
        if (Scrolls(axis) && std::abs(gapAtStart - gapAtEnd) > TOLERANCE) {
            Along(overshoot, axis) = gapAtStart - gapAtEnd;
        }
    }
    return overshoot;
}

void ScrollView::Coast(float deltaS) {
    const Vector2 overshoot = Overshoot();
    if (overshoot == Vector2{} && _velocity == Vector2{}) {
        return;
    }
    Vector2 move;
    for (const Axis axis : BOTH_AXES) {
        float& speed = Along(_velocity, axis);
        if (_movementType == MovementType::Elastic && Along(overshoot, axis) != 0.0f) {
            // Damps from 0 towards the way back, so the result is this frame's step and not a
            // position. The speed is passed by reference, so a fling that runs past the end
            // carries its velocity into the spring.
            Along(move, axis) = Math::SmoothDamp(0.0f, -Along(overshoot, axis), speed, _elasticityS, deltaS);
            continue;
        }
        // Raising the rate to the elapsed time makes the slowing independent of the frame rate. At
        // 0.135, a speed of 100 falls to 13.5 after a second and drops below MIN_SPEED, where it
        // is set to 0, after about 2.3 seconds. Without inertia it is 0 at once.
        speed *= _inertia && Scrolls(axis) ? std::pow(_decelerationRate, deltaS) : 0.0f;
        if (std::abs(speed) < MIN_SPEED) {
            speed = 0.0f;
        }
        Along(move, axis) = speed * deltaS;
    }
    if (_movementType == MovementType::Clamped) {
        move -= Overshoot(move);
    }
    SetContentAnchoredPosition(_content->AnchoredPosition() + move);
}

void ScrollView::ReportChanges() {
    // Kept as two statements, because joining the calls with || would skip the second and leave
    // _reportedView out of date.
    const bool hasContentChanged = Change(_reportedContent, ContentBounds());
    const bool hasViewChanged = Change(_reportedView, Viewport()->GetRect());
    if (!hasContentChanged && !hasViewChanged) {
        return;
    }
    for (const Axis axis : BOTH_AXES) {
        ShowOnScrollbar(axis, _reportedContent, _reportedView);
    }
    ValueChanged(NormalizedPosition());
}

void ScrollView::ShowOnScrollbar(Axis axis, const Rect& content, const Rect& view) {
    const Ref<Scrollbar>& scrollbar = axis == Axis::Horizontal ? _horizontalScrollbar : _verticalScrollbar;
    if (!scrollbar) {
        return;
    }
    const float contentSize = Along(content.Size(), axis);
    const float viewSize = Along(view.Size(), axis);
    const bool isNeeded = contentSize > std::max(viewSize, 0.0f) + TOLERANCE;
    // A view of 100 over content of 400 gives a handle of 0.25. Setting the bar's value instead
    // would raise its event, which comes back to SetNormalizedPosition and clears the velocity,
    // ending any coasting.
    scrollbar->Show(Along(NormalizedPosition(), axis), isNeeded ? viewSize / contentSize : 1.0f);
    scrollbar->GetSceneObject()->SetActive(isNeeded);
}

void ScrollView::ListenToScrollbars(bool listen) {
    const auto connect = [&](const Ref<Scrollbar>& scrollbar, void (ScrollView::*follow)(float)) {
        if (scrollbar && listen) {
            scrollbar->ValueChanged.Add({Weak{this}, follow});
        } else if (scrollbar) {
            // Removal names the same object and method as the adding did, which is how the event
            // finds the entry.
            scrollbar->ValueChanged.Remove({Weak{this}, follow});
        }
    };
    connect(_horizontalScrollbar, &ScrollView::SetHorizontalNormalizedPosition);
    connect(_verticalScrollbar, &ScrollView::SetVerticalNormalizedPosition);
}

}  // namespace Engine

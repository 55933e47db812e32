#pragma once

#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_component.h"

namespace Engine {

class Scrollbar;

/// Moves a content rectangle behind a viewport: by dragging, with inertia and a springy overshoot, by the
/// wheel and by scroll bars. It needs a raycast target at or below it, and a mask on the viewport. A drag or
/// a turn of the wheel that it cannot follow, along an axis that it does not scroll or where its content
/// fits, goes on to the view around it, so that a panel nested in a row of a list does not stop the list.
class ScrollView : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    const Ref<RectTransform>& Content() const { return _content; }
    void SetContent(const Ref<RectTransform>& content) { _content = content; }

    /// The view's own rectangle unless another is set.
    Ref<RectTransform> Viewport() const;
    void SetViewport(const Ref<RectTransform>& viewport) { _viewport = viewport; }

    bool IsHorizontal() const { return _horizontal; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    bool IsVertical() const { return _vertical; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? _horizontal : _vertical; }
    void SetMovementType(MovementType type) { _movementType = type; }
    void SetInertia(bool inertia) { _inertia = inertia; }

    /// A scroll bar is hidden while all of the content is in view.
    void SetScrollbar(Axis axis, const Ref<Scrollbar>& scrollbar);

    /// Of the content, in UI units a second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return static_cast<bool>(_drag); }

    /// 0 shows the left or the bottom end of the content, and 1 the right or the top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetNormalizedPosition(Axis axis, float position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition(Axis::Horizontal, x); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition(Axis::Vertical, y); }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    /// How long the content would be along the axis to show whole, so that a fitted viewport around the view
    /// can grow to show it: what the content asks for, along an axis that the view scrolls. Negative where
    /// the view does not say.
    virtual float WholeContentLength(Axis axis) const;

    /// Raised late in a frame in which the content moved or was resized, with the normalized position.
    Event<Vector2> ValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    /// Every move that the view makes goes through here. Bounds are never cached, so an override has
    /// nothing to refresh.
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    /// Whether the content can move along the axis: the view scrolls it and the content does not fit.
    bool CanMove(Axis axis) const;
    Rect ContentBounds() const;
    Vector2 Overshoot(Vector2 move = {}) const;
    void Coast(float deltaS);
    void ReportChanges();
    void ShowOnScrollbar(Axis axis, const Rect& content, const Rect& view);
    void ListenToScrollbars(bool listen);

    SERIALIZED_OPTIONAL(Ref<RectTransform>, _content);
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _viewport);
    SERIALIZED(bool, _horizontal);
    SERIALIZED(bool, _vertical, true);
    SERIALIZED(MovementType, _movementType, MovementType::Elastic);
    SERIALIZED(float, _elasticityS, 0.1f);
    SERIALIZED(bool, _inertia, true);
    // The share of the speed that is left after a second.
    SERIALIZED(float, _decelerationRate, 0.135f);
    SERIALIZED(float, _wheelStep, 100.0f);
    SERIALIZED_OPTIONAL(Ref<Scrollbar>, _horizontalScrollbar);
    SERIALIZED_OPTIONAL(Ref<Scrollbar>, _verticalScrollbar);
    Vector2 _velocity;
    Ref<PointerEvent> _drag;
    Vector2 _dragStartPointer;
    Vector2 _dragStartPosition;
    Vector2 _previousPosition;
    Rect _reportedContent;
    Rect _reportedView;
    // Set once a layout around the view has asked for the content's length, and the size it had then: a
    // content that changes its size has that layout run again.
    mutable bool _isLengthAsked = false;
    mutable Vector2 _askedContentSize;
};

}  // namespace Engine

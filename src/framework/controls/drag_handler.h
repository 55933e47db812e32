#pragma once

#include <limits>

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// Turns the drags on its object into events, and tells a swipe from a slow drag.
class DragHandler final : public Component, public IDragHandler {
public:
    enum class Swipe { None, XSwipe, YSwipe, XYSwipe };

    /// A drag that takes this many seconds is no swipe.
    static constexpr float SWIPE_TIME = 0.3f;

    Event<PointerEvent&> BeginDrag;
    Event<PointerEvent&> Drag;
    /// With the way from the start of the drag to its end, in pixels.
    Event<PointerEvent&, Swipe, Vector2> EndDrag;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    Swipe Classify(Vector2 drag) const;

    /// In pixels. Until they are set, no drag is a swipe.
    SERIALIZED(float, _swipeThresholdX, std::numeric_limits<float>::max());
    SERIALIZED(float, _swipeThresholdY, std::numeric_limits<float>::max());

    Vector2 _startDragPos;
    float _dragStartTime = 0.0f;
};

}  // namespace Tessark::UI

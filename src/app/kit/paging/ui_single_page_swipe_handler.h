#pragma once

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "framework/controls/drag_handler.h"

namespace Taviolo {

/// Lets the player page sideways by a drag or by two buttons. The owner is asked to navigate, answers with
/// `DoNavigate`, and swaps the page's content in `tweenOutFinished`, while the page is off screen.
class UiSinglePageSwipeHandler final : public Component {
public:
    /// In pixels.
    static constexpr float DRAG_NAVIGATE_THRESHOLD = 250.0f;
    static constexpr float DRAG_RESISTANCE = 1000.0f;

    void Initialize(Action tweenOutFinished, Action navigateLeft, Action navigateRight,
                    Predicate canNavigateLeftFunc, Predicate canNavigateRightFunc);
    void Shutdown();
    /// Slides the page out to that side and in from the other. Without a slide it swaps the content at once.
    void DoNavigate(bool playTween, bool moveLeft, bool moveRight);

private:
    Ref<TweenSequence> CreateSlide(float exitX);
    void Drag(PointerEvent& event);
    void EndDrag(PointerEvent& event, DragHandler::Swipe swipe, Vector2 drag);
    void TweenOutFinished();

    SERIALIZED(Ref<RectTransform>, _pageRect);
    SERIALIZED(Ref<DragHandler>, _dragHandler);
    SERIALIZED(Ref<Button>, _navigateLeftButton);
    SERIALIZED(Ref<Button>, _navigateRightButton);

    Vector2 _pageRectStartingPos;
    float _dragDeltaX = 0.0f;
    Action _tweenOutFinished;
    Action _navigateLeft;
    Action _navigateRight;
    Predicate _canNavigateLeftFunc;
    Predicate _canNavigateRightFunc;
    Ref<TweenSequence> _tweenLeftSequence;
    Ref<TweenSequence> _tweenRightSequence;
};

}  // namespace Taviolo

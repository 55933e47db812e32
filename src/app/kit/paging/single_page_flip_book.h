#pragma once

#include "engine/ui/graphic.h"
#include "framework/controls/drag_handler.h"

namespace Taviolo {

/// Shows one page of an open book, which a drag at a corner or a flick turns over the spine. It keeps no
/// list: its owner hands it the pages, and does so again when `PageFlipped` is raised.
class SinglePageFlipBook final : public Component {
public:
    /// `RightToLeft` turns forward.
    enum class FlipDirection { RightToLeft, LeftToRight };

    Event<FlipDirection> PageFlipped;

    /// The height, in shares of the clip, about which the turning page's clip turns: its middle.
    static constexpr float NEXT_PAGE_CLIP_PIVOT_Y = 0.5f;
    static constexpr float TURNING_PAGE_CLIP_PIVOT_Y = 0.5f;

    void SetPages(const Ref<RectTransform>& current, const Ref<RectTransform>& previous,
                  const Ref<RectTransform>& next, bool leftInputEnabled, bool rightInputEnabled);
    /// Does nothing unless the book is idle and may turn that way.
    void AutoFlipPage(FlipDirection direction);
    bool CanFlip(FlipDirection direction) const;
    bool IsIdle() const { return _mode == Mode::Idle; }
    /// The bottom and the top of the spine, in the book panel's space.
    Vector2 SpinePivot() const { return _spineBottom; }
    Vector2 SpineOppositePivot() const { return _spineTop; }

private:
    /// A flip that plays by itself: its corner runs from `_startX` to `_endX` along an arc that rises to
    /// `_maxFlipHeight`, flattened by `_flipHeightModifier`.
    struct AutoFlipState {
        float _timer = 0.0f;
        float _duration = 0.0f;
        float _maxFlipHeight = 0.0f;
        float _flipHeightModifier = 0.0f;
        float _startX = 0.0f;
        float _endX = 0.0f;
    };
    /// A page let go: it runs from where it was let go to its destination in a straight line.
    struct PageReleasedState {
        float _timer = 0.0f;
        float _duration = 0.0f;
        Vector2 _startPos;
        Vector2 _destination;
    };

    enum class Mode { Idle, ManualDrag, AutoFlip, PageReleasedFlipPage, PageReleasedReturnToCurrent };

    void OnStart() override;
    void OnUpdate() override;

    // The course of a turn.
    void BeginDrag(FlipDirection direction);
    void Release(PointerEvent& event, DragHandler::Swipe swipe, Vector2 drag);
    void Flick(PointerEvent& event, DragHandler::Swipe swipe, Vector2 drag);
    void StartAutoFlip(float startProgress);
    Vector2 PointerPosition() const;
    Vector2 AutoFlipPosition() const;
    void Reset();

    // The look of a turn. Points are in the book panel's space.
    void InitializeFlip(Vector2 point);
    void PositionTurn(Vector2 point);
    Vector2 ConstrainCorner(Vector2 point) const;
    void PositionShadow(float clipX, float clipDegrees);
    void PlaceInBook(const Ref<RectTransform>& rect, Vector2 point, float degrees) const;

    bool IsForward() const { return _flipDirection == FlipDirection::RightToLeft; }
    Vector2 StartFlipPos() const { return IsForward() ? _edgeBottomRight : _edgeBottomLeft; }
    Vector2 EndFlipPos() const { return IsForward() ? _edgeBottomLeft : _edgeBottomRight; }

    SERIALIZED(Ref<RectTransform>, _bookPanel);
    SERIALIZED(Ref<RectTransform>, _leftPageBounds);
    SERIALIZED(Ref<RectTransform>, _rightPageBounds);
    /// A mask that cuts the turning page along the fold.
    SERIALIZED(Ref<RectTransform>, _turningPageClip);
    SERIALIZED(Ref<RectTransform>, _leftPage);
    SERIALIZED(Ref<RectTransform>, _rightPage);
    SERIALIZED(Ref<RectTransform>, _turningPageFront);
    SERIALIZED(Ref<RectTransform>, _turningPageBack);
    SERIALIZED(Ref<DragHandler>, _leftDragHandler);
    SERIALIZED(Ref<DragHandler>, _rightDragHandler);
    SERIALIZED(Ref<DragHandler>, _swipeHandler);
    /// A page that is let go with less than this share of it on its own side finishes the turn.
    SERIALIZED(float, _dragReleaseFlipPercent, 0.5f);
    SERIALIZED(Ref<Graphic>, _rightPageShadow);
    SERIALIZED(Ref<SceneObject>, _turningPageBackShadow);
    SERIALIZED(Ref<SceneObject>, _turningPageFrontThickness);
    SERIALIZED(Ref<SceneObject>, _turningPageBackThickness);
    SERIALIZED(float, _pageReleasedTweenDuration, 0.35f);
    SERIALIZED(float, _autoFlipDuration, 0.35f);

    Ref<RectTransform> _currentPage;
    Ref<RectTransform> _previousPage;
    Ref<RectTransform> _nextPage;
    bool _leftInputEnabled = true;
    bool _rightInputEnabled = true;

    Vector2 _spineBottom;
    Vector2 _spineTop;
    Vector2 _edgeBottomRight;
    Vector2 _edgeBottomLeft;
    float _pageWidth = 0.0f;
    float _pageDiagonalDistance = 0.0f;
    float _initialRightPageShadowAlpha = 0.0f;

    Mode _mode = Mode::Idle;
    FlipDirection _flipDirection = FlipDirection::RightToLeft;
    /// The point that drives the turn, and the page's corner as near to it as paper allows.
    Vector2 _turningPagePosition;
    Vector2 _pageCornerPos;
    PageReleasedState _pageReleasedState;
    AutoFlipState _autoFlipState;
};

}  // namespace Taviolo

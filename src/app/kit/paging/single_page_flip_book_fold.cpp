/*
 * Draws a turning page as two faces that a mask cuts along the fold. `InitializeFlip` hangs the
 * pages on the faces and the faces in the clip, `PositionTurn` works out the fold from the driving
 * point, and `Reset` takes it apart again. `PositionTurn` relies on the parents and pivots set for
 * the direction, so `InitializeFlip` comes first.
 */
#include <cmath>

#include "app/kit/paging/single_page_flip_book.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

float DegreesOf(Vector2 direction) {
    return std::atan2(direction.y, direction.x) * Math::RAD_TO_DEG;
}

Vector2 WithinReach(Vector2 point, Vector2 center, float radius) {
    return center + ClampLength(Vector3(point - center), radius).XY();
}

/// Lays a page, if there is one, flat on `holder`, below whatever else that holds.
void LayPage(const Ref<RectTransform>& page, const Ref<RectTransform>& holder) {
    if (page) {
        page->SetParent(holder, Keep::Local);
        page->SetAsFirstSibling();
        page->SetAnchoredPosition({});
        page->SetLocalRotation({});
    }
}

}  // namespace

void SinglePageFlipBook::InitializeFlip(Vector2 point) {
    const bool isForward = IsForward();
    LayPage(isForward ? _currentPage : _previousPage, _turningPageFront);
    LayPage(isForward ? _nextPage : _currentPage, _rightPage);
    EngineUtil::SetActive(_nextPage, isForward);
    EngineUtil::SetActive(_previousPage, !isForward);
    EngineUtil::SetActive(_currentPage, true);

    // The clip's pivot side runs along the fold: on a forward turn its right edge, so the faces
    // show only to the left of the fold.
    _turningPageClip->SetPivot({isForward ? 1.0f : 0.0f, TURNING_PAGE_CLIP_PIVOT_Y});
    const Ref<RectTransform>& lying = isForward ? _turningPageFront : _turningPageBack;
    const Ref<RectTransform>& lifted = isForward ? _turningPageBack : _turningPageFront;
    // The lifted face is added last, so it lies over the other.
    for (const Ref<RectTransform>& face : {lying, lifted}) {
        face->SetParent(_turningPageClip);
        face->SetAsLastSibling();
        face->SetPivot({isForward ? 0.0f : 1.0f, 0.0f});
        face->SetPosition((isForward ? _rightPage : _leftPage)->Position());
        EngineUtil::SetActive(face, true);
    }
    EngineUtil::SetActive(_rightPageShadow, true);
    _turningPageBackShadow->SetActive(!isForward);
    _turningPageFrontThickness->SetActive(!isForward);
    _turningPageBackThickness->SetActive(isForward);
    PositionTurn(point);
}

void SinglePageFlipBook::PositionTurn(Vector2 point) {
    const bool isForward = IsForward();
    _turningPagePosition = point;
    _pageCornerPos = ConstrainCorner(point);

    // The fold lies halfway between the corner and its resting place, square to the line that joins them.
    const Vector2 edge = StartFlipPos();
    const Vector2 middle = (edge + _pageCornerPos) / 2.0f;
    const Vector2 toEdge = edge - middle;
    // Follows the fold down to the bottom line. With the edge at (100, 0) and the corner at (60,
    // 20), the middle is (80, 10) and `toEdge` is (20, -10), so the fold meets that line at 80 - 5
    // = 75.
    const float foldX = middle.x - std::tan(DegreesOf(toEdge) * Math::DEG_TO_RAD) * toEdge.y;
    const Vector2 fold{isForward ? std::max(foldX, _spineBottom.x) : std::min(foldX, _spineBottom.x),
                       _spineBottom.y};

    // A corner on the bottom line folds the page upright.
    const float foldDegrees = std::abs(toEdge.y) > Math::EPSILON ? DegreesOf(fold - middle) : -90.0f;
    // `Repeat` makes both directions along the fold equal: in the example -116.6 becomes 63.4, and
    // the clip leans by -26.6 degrees.
    const float clipDegrees = Math::Repeat(foldDegrees, 180.0f) - 90.0f;
    PlaceInBook(_turningPageClip, fold, clipDegrees);

    // Follows the clip's own move, which would otherwise carry this child along. The backward face
    // has its pivot on the right, so its bottom edge runs the other way: hence the 180 degrees.
    PlaceInBook(isForward ? _turningPageBack : _turningPageFront, _pageCornerPos,
                DegreesOf(fold - _pageCornerPos) - (isForward ? 0.0f : 180.0f));
    const Rect bounds = (isForward ? _rightPageBounds : _leftPageBounds)->BoundsIn(*_bookPanel);
    PlaceInBook(isForward ? _turningPageFront : _turningPageBack,
                {isForward ? bounds.x : bounds.x + bounds.width, bounds.y}, 0.0f);
    PositionShadow(fold.x, clipDegrees);
}

Vector2 SinglePageFlipBook::ConstrainCorner(Vector2 point) const {
    // Paper does not stretch: the corner is held to a page's width from the spine's bottom, then
    // to the diagonal from its top.
    return WithinReach(WithinReach(point, _spineBottom, _pageWidth), _spineTop, _pageDiagonalDistance);
}

void SinglePageFlipBook::PositionShadow(float clipX, float clipDegrees) {
    // A fold that leans left lies further left at the top, so the shadow is widened to reach it
    // there.
    const float lean =
        std::tan(std::max(clipDegrees, 0.0f) * Math::DEG_TO_RAD) * (_spineTop.y - _spineBottom.y);
    _rightPageShadow->GetComponent<RectTransform>()->SetWidth(_pageWidth -
                                                              std::max(clipX - lean, _spineBottom.x));
    const float turnedOver = Math::InverseLerp(0.0f, _edgeBottomLeft.x, _turningPagePosition.x);
    _rightPageShadow->SetAlpha(Math::Lerp(_initialRightPageShadowAlpha, 0.0f, turnedOver));
}

void SinglePageFlipBook::PlaceInBook(const Ref<RectTransform>& rect, Vector2 point, float degrees) const {
    rect->SetPosition(_bookPanel->TransformPoint(Vector3(point)));
    rect->SetRotation(_bookPanel->Rotation() * Quaternion::Euler(0.0f, 0.0f, degrees));
}

void SinglePageFlipBook::Reset() {
    for (const Ref<Component>& part :
         std::array<Ref<Component>, 3>{_turningPageFront, _turningPageBack, _rightPageShadow}) {
        EngineUtil::SetActive(part, false);
        part->GetTransform()->SetParent(_bookPanel);
    }
    // After a forward turn the current page still hangs on the front face, which is now hidden.
    LayPage(_currentPage, _rightPage);
    SetPages(_currentPage, _previousPage, _nextPage, _leftInputEnabled, _rightInputEnabled);
    _mode = Mode::Idle;
}

}  // namespace Taviolo

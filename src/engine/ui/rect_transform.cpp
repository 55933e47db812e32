/*
 * Keeps each UI rectangle's local position and `_rect` in step with its serialized anchors, pivot,
 * anchored position and size delta. The setters write those fields and end in `Refresh`, which
 * derives both results from the parent's `_rect` and carries a changed rectangle down to the
 * children. `OnPositionSet` and, when the world placement is kept, `OnReparented` work the other
 * way and recover the fields from the placement. The screen, ray and bounds queries only read the
 * stored rectangle and the transforms' matrices.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/errors.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

// `WorldCorners` hands this order on to its callers.
std::array<Vector2, 4> CornersOf(const Rect& rect) {
    return {rect.Min(), Vector2{rect.x, rect.YMax()}, rect.Max(), Vector2{rect.XMax(), rect.y}};
}

// All four corners are projected, since after a rotation any of them may be the outermost.
// Starting from a projected corner spares a special first value.
template <class Project>
Rect BoundsOfCorners(const Rect& rect, Project project) {
    Vector2 min = project(rect.Min());
    Vector2 max = min;
    for (const Vector2 corner : CornersOf(rect)) {
        const Vector2 point = project(corner);
        min = Min(min, point);
        max = Max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace

REGISTER_TYPE(RectTransform);

bool UiParts::StandsApart() const {
    return canvas && (!canvas->IsEnabled() || canvas->OverridesSorting());
}

Rect TransformedBounds(const Rect& rect, const Matrix4& matrix) {
    return BoundsOfCorners(rect, [&](Vector2 point) { return matrix.MultiplyPoint(Vector3(point)).XY(); });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Refresh();
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - _sizeDelta * _pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return OffsetMin() + _sizeDelta;
}

// The inverse of `OffsetMin` and `OffsetMax`. With the pivot at 0.5, offsets (10, 20) and (110,
// 60) give a size delta of (100, 40) and an anchored position of (60, 40).
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    _sizeDelta = max - min;
    _anchoredPosition = min + _sizeDelta * _pivot;
    Refresh();
}

void RectTransform::SetSize(Axis axis, float size) {
    // The anchors' span already counts towards the size: where it is 200, a size of 150 needs a
    // delta of -50.
    Along(_sizeDelta, axis) = size - Along(AnchorRect().Size(), axis);
    Refresh();
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeDelta(size - AnchorRect().Size());
}

void RectTransform::SetInsetAndSize(Edge edge, float inset, float size) {
    const Axis axis = edge == Edge::Left || edge == Edge::Right ? Axis::Horizontal : Axis::Vertical;
    const bool isFarEdge = edge == Edge::Right || edge == Edge::Top;
    const float pivot = Along(_pivot, axis);
    // With both anchors on one edge the span is zero, so the size delta is the size itself. The
    // other axis stays as it was.
    Along(_anchorMin, axis) = Along(_anchorMax, axis) = isFarEdge ? 1.0f : 0.0f;
    Along(_sizeDelta, axis) = size;
    // The anchored position places the pivot, not the edge. At the right edge, inset 10, size 100
    // and pivot 0.5 give -60, which puts the right side at -10.
    Along(_anchoredPosition, axis) = isFarEdge ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Refresh();
}

void RectTransform::Stretch(const Padding& padding) {
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::One();
    SetOffsets({padding.Left, padding.Bottom}, {-padding.Right, -padding.Top});
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners;
    std::ranges::transform(CornersOf(_rect), corners.begin(),
                           [this](Vector2 corner) { return TransformPoint(Vector3(corner)); });
    return corners;
}

// Up the hierarchy where possible: that is exact, and holds under an ancestor that is scaled to nothing.
Rect RectTransform::BoundsIn(const Transform& space) const {
    Matrix4 toSpace;
    if (IsChildOf(space)) {
        for (Ref<Transform> node = GetTransform(); node.Get() != &space; node = node->Parent()) {
            // Each ancestor's matrix goes on the left, so that a corner passes through the nearest
            // transform first. The matrix of `space` itself stays out.
            toSpace = node->LocalMatrix() * toSpace;
        }
    } else {
        toSpace = space.WorldToLocal() * LocalToWorld();
    }
    return TransformedBounds(_rect, toSpace);
}

Ref<Canvas> RectTransform::GetCanvas() const {
    if (_parts.canvas) {
        return _parts.canvas;
    }
    if (const RectTransform* parent = ParentRect()) {
        return parent->GetCanvas();
    }
    // The climb ends at a plain transform, which has no parts to read, or at the root; the general
    // search covers what lies above.
    return GetComponentInParent<Canvas>(Search::IncludeInactive);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Ref<Canvas> canvas = GetCanvas();
    // Without a canvas, screen pixels are taken as world units, as in `LocalToScreen`.
    return RayToLocal(canvas ? canvas->ScreenPointToRay(screenPoint) : Ray{Vector3(screenPoint)});
}

std::optional<Vector3> RectTransform::ScreenToWorld(Vector2 screenPoint) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint);
    return local ? std::optional(TransformPoint(Vector3(*local))) : std::nullopt;
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
    const Vector3 world = TransformPoint(Vector3(localPoint));
    const Ref<Canvas> canvas = GetCanvas();
    return canvas ? canvas->WorldToScreenPoint(world) : world.XY();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint);
    return local && _rect.Contains(*local);
}

Rect RectTransform::ScreenBounds() const {
    return BoundsOfCorners(_rect, [this](Vector2 point) { return LocalToScreen(point); });
}

// Solves origin + t * direction = pivot + x * right + y * up, by Cramer's rule.
std::optional<Vector2> RectTransform::RayToLocal(const Ray& ray) const {
    const Matrix4& toWorld = LocalToWorld();
    const Vector3 right = toWorld.Columns[0].XYZ();
    const Vector3 up = toWorld.Columns[1].XYZ();
    const float determinant = Dot(Cross(right, up), ray.Direction);
    if (determinant == 0.0f) {
        return std::nullopt;
    }
    // One cross product serves both coordinates. With unit axes, direction (0, 0, 1) and an origin
    // at (3, 4, -10) from the pivot, `side` is (-4, 3, 0), the determinant 1 and the point (3, 4).
    const Vector3 side = Cross(ray.Direction, ray.Origin - toWorld.Position());
    return Vector2{Dot(side, up), -Dot(side, right)} / determinant;
}

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(ParentPointer());
}

// Loading fills the fields without the setters, and `_rect` is not serialized, so it is derived
// here.
void RectTransform::OnFieldsLoaded() {
    Refresh();
}

// Solves the position formula of `Refresh` for the anchored position. No refresh is needed, as
// `_rect` does not depend on the position.
void RectTransform::OnPositionSet() {
    const Rect anchors = AnchorRect();
    _anchoredPosition = LocalPosition().XY() - anchors.Min() - anchors.Size() * _pivot;
}

void RectTransform::OnReparented(Keep keep) {
    if (keep == Keep::World) {
        // `_rect` still holds the size from before the move, so this must precede `Refresh`. A
        // width of 100 under a span of 300 gives a delta of -200.
        _sizeDelta = _rect.Size() - AnchorRect().Size();
        OnPositionSet();
    }
    Refresh();
}

Rect RectTransform::AnchorRect() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return {};
    }
    const Rect& area = parent->_rect;
    // The parent's `_rect` is measured from its pivot, and so is the result: a parent 200 wide
    // with its pivot at 0.5 runs from -100 to 100, and anchors 0.25 and 0.75 give -50 to 50.
    return Rect::FromMinMax(area.Min() + area.Size() * _anchorMin, area.Min() + area.Size() * _anchorMax);
}

void RectTransform::Refresh() {
    const Rect anchors = AnchorRect();
    const Vector2 position = anchors.Min() + anchors.Size() * _pivot + _anchoredPosition;
    // Stored before the early return below, since a rectangle can move without changing its size
    // or pivot. The depth is kept.
    StoreLocalPosition(Vector3(position, LocalPosition().z));

    const Vector2 size = anchors.Size() + _sizeDelta;
    // The new value must be in place before the children refresh, because they read it through
    // `AnchorRect`. Size (200, 100) with pivot (0.25, 0.5) gives x -50 and y -50.
    const Rect former = std::exchange(_rect, {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y});
    if (former == _rect) {
        return;
    }
    MarkTreeChanged();
    // By index, since what hears of a new size may change the hierarchy.
    for (size_t index = 0; index < Children().size(); ++index) {
        if (auto* child = dynamic_cast<RectTransform*>(Children()[index].Get())) {
            child->Refresh();
        }
    }
    // A new pivot alone changes `_rect` but not the size, and sends no notice. The children come
    // first, so handlers find the rectangles below them already refreshed.
    if (former.Size() != size && !IsExpired() && Host().IsActiveInHierarchy()) {
        NotifyResized();
    }
}

void RectTransform::NotifyResized() {
    Layout::MarkResized(*this);
    // By index and with the size read anew each time, since a handler may add or remove
    // components.
    for (size_t index = 0; index < Host().Components().size(); ++index) {
        Component* component = Host().Components()[index].Get();
        if (component != nullptr && component->IsActiveAndEnabled()) {
            Guarded([&] { component->OnRectResized(); }, Name());
        }
    }
}

}  // namespace Engine

#pragma once

#include <array>
#include <optional>

#include "engine/core/serialized.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/alignment.h"

namespace Engine {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask;
class SizeFitter;

/// The UI components of one object, enabled or not, so that drawing, layout and hit tests need no search.
/// An object has at most one of each.
struct UiParts {
    /// Whether the canvas above leaves the object out: its own canvas is disabled, or overrides sorting.
    bool StandsApart() const;

    Weak<Canvas> canvas;
    Weak<CanvasGroup> canvasGroup;
    Weak<Graphic> graphic;
    Weak<Mask> mask;
    Weak<RectMask> rectMask;
    Weak<LayoutGroup> layoutGroup;
    Weak<LayoutElement> layoutElement;
    Weak<SizeFitter> sizeFitter;
};

/// The part if it is there and enabled, otherwise null.
template <class T>
T* IfEnabled(const Weak<T>& part) {
    T* component = part.Get();
    return component != nullptr && component->IsEnabled() ? component : nullptr;
}

/// The smallest upright rectangle around a transformed one.
Rect TransformedBounds(const Rect& rect, const Matrix4& matrix);

/// A rectangle placed within its parent's; y grows upwards. The anchors are fractions of the parent, the
/// size is the anchors' span plus the size delta, and the pivot lies at the anchored position. Every value
/// is right at all times, on inactive objects too.
class RectTransform final : public Transform {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);

    /// The bottom left corner from the minimum anchor, and the top right one from the maximum anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// In the object's own space, whose origin is the pivot.
    const Rect& GetRect() const { return _rect; }
    Vector2 Size() const { return _rect.Size(); }
    float Width() const { return _rect.width; }
    float Height() const { return _rect.height; }

    /// These keep the anchors.
    void SetSize(Axis axis, float size);
    void SetSize(Vector2 size);
    void SetWidth(float width) { SetSize(Axis::Horizontal, width); }
    void SetHeight(float height) { SetSize(Axis::Vertical, height); }

    /// Anchors the rectangle to that edge of its parent, `inset` away from it.
    void SetInsetAndSize(Edge edge, float inset, float size);

    /// Covers the parent, but for the padding.
    void Stretch(const Padding& padding = {});

    /// Bottom left, top left, top right, bottom right. On an overlay canvas, world units are screen pixels.
    std::array<Vector3, 4> WorldCorners() const;

    /// The smallest upright rectangle around this one, in the space of another transform.
    Rect BoundsIn(const Transform& space) const;

    /// The nearest canvas at or above this object, if any.
    Ref<Canvas> GetCanvas() const;

    /// Between the screen (pixels from the bottom left) and this rectangle's plane, through the camera of
    /// its canvas. There is no point when the plane is seen edge-on or scaled to nothing.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;
    std::optional<Vector3> ScreenToWorld(Vector2 screenPoint) const;
    Vector2 LocalToScreen(Vector2 localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Rect ScreenBounds() const;

    /// Where a ray meets this rectangle's plane, in the object's own space.
    std::optional<Vector2> RayToLocal(const Ray& ray) const;

    /// Null when the parent is a plain transform, or there is none.
    RectTransform* ParentRect() const;

    UiParts& Parts() { return _parts; }
    const UiParts& Parts() const { return _parts; }

    void OnFieldsLoaded() override;

protected:
    void OnPositionSet() override;
    void OnReparented(Keep keep) override;

private:
    Rect AnchorRect() const;
    void Refresh();
    void NotifyResized();

    SERIALIZED(Vector2, _anchorMin, 0.5f, 0.5f);
    SERIALIZED(Vector2, _anchorMax, 0.5f, 0.5f);
    SERIALIZED(Vector2, _pivot, 0.5f, 0.5f);
    SERIALIZED(Vector2, _anchoredPosition);
    SERIALIZED(Vector2, _sizeDelta, 100.0f, 100.0f);
    Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    UiParts _parts;
};

}  // namespace Engine

#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Engine {
class Canvas;
class Graphic;
class RectTransform;
}  // namespace Engine

/// Helpers for scene objects and UI rectangles. On an overlay canvas, world units are screen pixels.
namespace Tessark::EngineUtil {

/// Activates or deactivates an object, or a component's object. Null is skipped.
void SetActive(const Ref<SceneObject>& object, bool active);
void SetActive(const Ref<Component>& component, bool active);

/// Fills a field that its template left empty with the component of that class on `owner`'s object, if any.
template <class T>
void DefaultToOwn(Ref<T>& field, const Component& owner) {
    if (!field) {
        field = owner.GetComponent<T>();
    }
}

/// Clear black when the text is no colour.
Color ConvertColor(std::string_view htmlColor);
void SetColorAlpha(const Ref<Graphic>& graphic, float alpha);

void SetParentAndResetTransform(const Ref<Transform>& transform, const Ref<Transform>& parent);
void ResetLocalTransform(const Ref<Transform>& transform);
void SetLayerRecursively(const Ref<Transform>& transform, int layer);
void SetLayerRecursively(const Ref<SceneObject>& object, int layer);
void DeactivateChildren(const Ref<Transform>& transform);

/// The first descendant of that name, breadth first.
Ref<Transform> FindNestedChild(const Ref<Transform>& parent, std::string_view childName);

/// A component divided by 0 is 0.
Vector3 DivideComponents(Vector3 a, Vector3 b);
Vector2 DivideComponents(Vector2 a, Vector2 b);

/// No rotation for no direction.
Quaternion LookRotationSafe(Vector3 direction);

Rect ToScreenSpaceRect(const Ref<RectTransform>& rect);
/// The rectangle's centre.
Vector3 ToScreenPos(const Ref<RectTransform>& rect);
Vector3 CenterOfScreenPos();

/// Bottom left, top left, top right, bottom right.
std::array<Vector3, 4> GetWorldCornersNonAlloc(const Ref<RectTransform>& rect);

/// Moves a rectangle that overhangs the screen back onto it, the padding away from the edge.
void RestrictToScreenBounds(const Ref<RectTransform>& rect, float xPadding = 0.0f, float yPadding = 0.0f);

/// For a rectangle whose pivot is its centre. If it is the larger one, the right and top edges win.
void RestrictToRectTransformBounds(const Ref<RectTransform>& rect, const Ref<RectTransform>& boundary);

/// Turns `origin` so that its up direction points at `target`.
void RotateRectTransformTowardsTarget(const Ref<RectTransform>& origin, const Ref<RectTransform>& target);

/// Has the canvas work out its scale now, and not at the end of the frame.
void ForceCanvasScale(const Ref<Canvas>& canvas);

}  // namespace Tessark::EngineUtil

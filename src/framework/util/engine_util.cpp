/*
 * Small helpers for scene objects, transforms and screen rectangles. They keep no state of their
 * own and act directly on the objects passed in. The rectangle functions work from world
 * positions, sizes and corners, and share the private helpers that compute a shift or a bounded
 * centre for one axis at a time.
 */
#include "framework/util/engine_util.h"

#include <cmath>
#include <deque>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/util/math_util.h"

namespace Tessark::EngineUtil {
namespace {

float DivideOrZero(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

/// How far a span must move to come back into 0 to `limit`.
float ShiftOntoScreen(float min, float max, float limit, float padding) {
    // Padding applies only once the span has crossed an edge. With padding 10, a min of -30 moves
    // by 40 and lands at 10; a max of 1050 against 1000 moves by -60 and lands at 990. When both
    // edges are crossed, the lower one wins.
    if (min < 0.0f) {
        return padding - min;
    }
    return max > limit ? limit - max - padding : 0.0f;
}

// For a half size of 50 within 0 to 200, a centre of 180 becomes 150 and one of 20 becomes 50. A
// span that sticks out on both sides is lined up with the upper bound.
float KeepWithin(float center, float halfSize, float min, float max) {
    if (max < center + halfSize) {
        return max - halfSize;
    }
    return min > center - halfSize ? min + halfSize : center;
}

Vector2 WorldSize(const RectTransform& rect) {
    return rect.Size() * rect.WorldScale().XY();
}

}  // namespace

void SetActive(const Ref<SceneObject>& object, bool active) {
    // A null object is skipped, so callers may pass optional ones.
    if (object) {
        object->SetActive(active);
    }
}

void SetActive(const Ref<Component>& component, bool active) {
    if (component) {
        component->GetSceneObject()->SetActive(active);
    }
}

Color ConvertColor(std::string_view htmlColor) {
    Color color;
    // Text that does not parse gives the clear colour, not an error.
    return ParseValue(htmlColor, color) ? color : Color::Clear();
}

void SetColorAlpha(const Ref<Graphic>& graphic, float alpha) {
    graphic->SetAlpha(alpha);
}

void SetParentAndResetTransform(const Ref<Transform>& transform, const Ref<Transform>& parent) {
    transform->SetParent(parent);
    // Comes after the new parent is set, because local values are relative to it.
    ResetLocalTransform(transform);
}

void ResetLocalTransform(const Ref<Transform>& transform) {
    transform->SetLocalPosition(Vector3::Zero());
    transform->SetLocalRotation(Quaternion::Identity());
    transform->SetLocalScale(Vector3::One());
}

void SetLayerRecursively(const Ref<Transform>& transform, int layer) {
    transform->GetSceneObject()->SetLayer(layer);
    for (const Ref<Transform>& child : transform->Children()) {
        SetLayerRecursively(child, layer);
    }
}

void SetLayerRecursively(const Ref<SceneObject>& object, int layer) {
    SetLayerRecursively(object->GetTransform(), layer);
}

void DeactivateChildren(const Ref<Transform>& transform) {
    // Walks a copy of the list, so that a change to the children during deactivation cannot upset
    // the loop.
    for (const Ref<Transform>& child : std::vector(transform->Children())) {
        SetActive(child, false);
    }
}

Ref<Transform> FindNestedChild(const Ref<Transform>& parent, std::string_view childName) {
    // Goes level by level, so the match nearest to the parent wins, and among equals the first in
    // order. The parent's own name is not tested. Adding at the back of a deque leaves the
    // reference to its front valid.
    for (std::deque<Ref<Transform>> waiting{parent}; !waiting.empty(); waiting.pop_front()) {
        for (const Ref<Transform>& child : waiting.front()->Children()) {
            if (child->Name() == childName) {
                return child;
            }
            waiting.push_back(child);
        }
    }
    return nullptr;
}

Vector3 DivideComponents(Vector3 a, Vector3 b) {
    // An axis whose divisor is 0 yields 0, not infinity: (6, 4, 5) by (2, 0, 5) gives (3, 0, 1).
    return {DivideOrZero(a.x, b.x), DivideOrZero(a.y, b.y), DivideOrZero(a.z, b.z)};
}

Vector2 DivideComponents(Vector2 a, Vector2 b) {
    return {DivideOrZero(a.x, b.x), DivideOrZero(a.y, b.y)};
}

Quaternion LookRotationSafe(Vector3 direction) {
    // A zero vector points nowhere, so it gets no rotation.
    return MathUtil::IsSamePoint(direction, Vector3::Zero()) ? Quaternion::Identity()
                                                             : Quaternion::LookRotation(direction);
}

Rect ToScreenSpaceRect(const Ref<RectTransform>& rect) {
    const Vector2 size = WorldSize(*rect);
    // The position is that of the pivot. At (500, 300) with size (200, 100) and pivot (0.5, 0.5),
    // the corner is (400, 250).
    const Vector2 corner = rect->Position().XY() - size * rect->Pivot();
    return {corner.x, corner.y, size.x, size.y};
}

Vector3 ToScreenPos(const Ref<RectTransform>& rect) {
    return Vector3(ToScreenSpaceRect(rect).Center());
}

Vector3 CenterOfScreenPos() {
    return Vector3(Screen::Size() * 0.5f);
}

std::array<Vector3, 4> GetWorldCornersNonAlloc(const Ref<RectTransform>& rect) {
    return rect->WorldCorners();
}

void RestrictToScreenBounds(const Ref<RectTransform>& rect, float xPadding, float yPadding) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = rect->WorldCorners();
    // The axes are shifted independently, and z stays as it is.
    const Vector3 shift{ShiftOntoScreen(bottomLeft.x, topRight.x, Screen::Size().x, xPadding),
                        ShiftOntoScreen(bottomLeft.y, topLeft.y, Screen::Size().y, yPadding), 0.0f};
    rect->SetPosition(rect->Position() + shift);
}

void RestrictToRectTransformBounds(const Ref<RectTransform>& rect, const Ref<RectTransform>& boundary) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = boundary->WorldCorners();
    const Vector2 halfSize = WorldSize(*rect) * 0.5f;
    const Vector3 position = rect->Position();
    // The position is taken for the rectangle's centre, so its pivot must lie in the middle.
    rect->SetPosition({KeepWithin(position.x, halfSize.x, bottomLeft.x, topRight.x),
                       KeepWithin(position.y, halfSize.y, bottomLeft.y, topRight.y), position.z});
}

void RotateRectTransformTowardsTarget(const Ref<RectTransform>& origin, const Ref<RectTransform>& target) {
    const Vector3 way = target->Position() - origin->Position();
    // The quarter turn taken off makes 0 degrees mean up: a target straight above gives 0, one to
    // the right gives -90.
    origin->SetLocalEulerAngles({0.0f, 0.0f, (std::atan2(way.y, way.x) - Math::PI / 2) * Math::RAD_TO_DEG});
}

void ForceCanvasScale(const Ref<Canvas>& canvas) {
    canvas->FitToScreen();
}

}  // namespace Tessark::EngineUtil

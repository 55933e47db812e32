/*
 * Finds the object under a screen point by walking the enabled canvases and, within each, the tree
 * of rectangles against the drawing order. `Raycast` ranks the canvases and turns the point into a
 * ray for each; `HitRect` and `HitChildren` then call each other down the tree until a raycast
 * target meets the ray.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask.h"

namespace Engine {
namespace {

Ref<SceneObject> HitRect(const RectTransform& rect, const Ray& ray);

bool Meets(const Ray& ray, const RectTransform& rect, const Rect& area) {
    const std::optional<Vector2> point = rect.RayToLocal(ray);
    return point && area.Contains(*point);
}

Ref<SceneObject> HitChildren(const Transform& parent, const Ray& ray) {
    // Backwards, because later siblings are drawn over earlier ones.
    for (auto child = parent.Children().rbegin(); child != parent.Children().rend(); ++child) {
        const auto* rect = dynamic_cast<const RectTransform*>(child->Get());
        if (!(*child)->IsActiveAndEnabled() || (rect != nullptr && rect->Parts().StandsApart())) {
            continue;
        }
        // A child without a rectangle cannot be hit itself, but those below it can.
        if (Ref<SceneObject> hit = rect != nullptr ? HitRect(*rect, ray) : HitChildren(**child, ray)) {
            return hit;
        }
    }
    return nullptr;
}

bool IsMaskedOut(const RectTransform& rect, const Ray& ray) {
    const UiParts& parts = rect.Parts();
    const RectMask* rectMask = IfEnabled(parts.rectMask);
    // A rectangle mask tests its own clip area, the other mask the object's whole rectangle.
    if (rectMask != nullptr && !Meets(ray, rect, rectMask->ClipRect())) {
        return true;
    }
    return IfEnabled(parts.mask) != nullptr && !Meets(ray, rect, rect.GetRect());
}

Ref<SceneObject> HitRect(const RectTransform& rect, const Ray& ray) {
    const CanvasGroup* group = IfEnabled(rect.Parts().canvasGroup);
    // Such a group drops everything below it too, not just its own graphic.
    if (group != nullptr && !group->BlocksRaycasts()) {
        return nullptr;
    }
    // Children come before the object's own graphic, which lies beneath them. Masking rules out
    // only the children; the graphic is still tested.
    if (Ref<SceneObject> hit = IsMaskedOut(rect, ray) ? nullptr : HitChildren(rect, ray)) {
        return hit;
    }
    const Graphic* graphic = IfEnabled(rect.Parts().graphic);
    const bool isHit = graphic != nullptr && graphic->IsRaycastTarget() && Meets(ray, rect, rect.GetRect());
    return isHit ? rect.GetSceneObject() : nullptr;
}

bool TakesInput(const Canvas& canvas) {
    const Ref<GraphicRaycaster> raycaster = canvas.GetComponent<GraphicRaycaster>();
    // `HitRect` starts at the canvas and does not look at what is above it, so the effect of
    // groups on the canvas is asked for here.
    return raycaster && raycaster->IsEnabled() && canvas.IsSortedByItself() &&
           CanvasGroup::EffectOn(*canvas.GetTransform()).blocksRaycasts;
}

// What is drawn later ranks higher.
using Rank = std::tuple<bool, int, int>;

Rank RankOf(Canvas& canvas) {
    const CanvasPlacement placement = canvas.Placement();
    // Compared from left to right: an overlay canvas of order 0 outranks a canvas in another space
    // of order 30000.
    return {placement.space == CanvasPlacement::Space::Overlay, placement.sortingLayer,
            placement.sortingOrder};
}

}  // namespace

REGISTER_TYPE(GraphicRaycaster);

Ref<SceneObject> GraphicRaycaster::Raycast(Vector2 screenPoint) {
    Ref<SceneObject> topHit;
    Rank topRank;
    for (Canvas* canvas : Canvas::Enabled()) {
        const Rank rank = RankOf(*canvas);
        // Only a lower rank is skipped, so between equal ranks the canvas that comes later in the
        // list wins. Ranks are compared first, which spares outranked canvases the other checks.
        if ((topHit && rank < topRank) || !TakesInput(*canvas)) {
            continue;
        }
        if (Ref<SceneObject> hit =
                HitRect(*canvas->GetRectTransform(), canvas->ScreenPointToRay(screenPoint))) {
            topHit = hit;
            topRank = rank;
        }
    }
    return topHit;
}

}  // namespace Engine

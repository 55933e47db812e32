/*
 * Turns a target into one screen point and answers from it three separate questions: in sight,
 * uncovered, at rest. Only IsInSight rejects a null or inactive target, so it belongs before the
 * other two. Those two checks keep no state, while IsAtRest compares each call with the one before
 * and so has to be asked repeatedly about the same target.
 */
#include "app/kit/tutorial/point_at_sight.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "framework/util/engine_util.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

Vector3 PointAtSight::ScreenPoint(const Ref<RectTransform>& target, const Ref<Camera>& camera) {
    return camera ? camera->WorldToScreenPoint(target->Position()) : EngineUtil::ToScreenPos(target);
}

bool PointAtSight::IsInSight(const Ref<RectTransform>& target, const Ref<Camera>& camera) {
    if (!target || !target->GetSceneObject()->IsActiveInHierarchy()) {
        return false;
    }
    const Vector3 point = ScreenPoint(target, camera);
    const Vector2 screen = Screen::Size();
    // Depth counts only with a camera, since a point behind it can still project inside the
    // screen's bounds. Points exactly on an edge pass.
    if ((camera && point.z <= 0) || point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) {
        return false;
    }
    if (camera) {
        return true;
    }
    // A list cuts what scrolls out of it.
    for (Ref<Transform> at = target->Parent(); at; at = at->Parent()) {
        const Ref<RectMask> mask = at->GetComponent<RectMask>();
        const Ref<RectTransform> rect = Cast<RectTransform>(at);
        if (mask && mask->IsActiveAndEnabled() && rect && !rect->ContainsScreenPoint({point.x, point.y})) {
            return false;
        }
    }
    return true;
}

bool PointAtSight::IsUncovered(const Ref<RectTransform>& target, const Ref<Camera>& camera, const AView& view,
                               const ViewController& views) {
    const Vector3 point = ScreenPoint(target, camera);
    const Ref<SceneObject> hit = GraphicRaycaster::Raycast({point.x, point.y});
    if (!hit) {
        return true;
    }
    const auto holds = [&hit](const Ref<AView>& each) {
        const Ref<SceneObject> root = each ? each->GetSceneObject() : nullptr;
        for (Ref<Transform> at = hit->GetTransform(); root && at; at = at->Parent()) {
            if (at == root->GetTransform()) {
                return true;
            }
        }
        return false;
    };
    // A target that takes no press lets it through to what lies below: only a view drawn over the target's
    // own covers it.
    const std::vector<Ref<AView>>& all = views.Views();
    const auto over = std::ranges::find_if(all, holds);
    const auto own =
        std::ranges::find_if(all, [&view](const Ref<AView>& each) { return each.Get() == &view; });
    // A hit outside every listed view covers nothing, nor does one in the target's own view or an
    // earlier one. With the target's view at index 2, a hit in view 1 passes, but one in view 3
    // covers it if that view can trigger contextual messages.
    return over == all.end() || own == all.end() || over <= own || !(*over)->CanTriggerContextualMessages();
}

bool PointAtSight::IsAtRest(const Ref<RectTransform>& target, const Ref<Camera>& camera) {
    constexpr float STILL = 0.5f;
    const Vector3 point = ScreenPoint(target, camera);
    const bool isSame = target == _target && _lastAt;
    const bool isStill = isSame && Distance(point, *_lastAt) < STILL;
    // Movement does not restart the wait, only another target or Forget does, so a target that
    // keeps moving passes after LONGEST_WAIT_S.
    if (!isSame) {
        _waitFromS = Time::UnscaledNowS();
    }
    _target = target;
    _lastAt = point;
    return isStill || Time::UnscaledNowS() - _waitFromS > LONGEST_WAIT_S;
}

}  // namespace Taviolo

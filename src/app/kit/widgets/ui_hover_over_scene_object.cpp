/*
 * Places a rectangle, on each update, over the point where the main camera sees a scene object.
 */
#include "app/kit/widgets/ui_hover_over_scene_object.h"

#include "engine/render/camera.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(UIHoverOverSceneObject);

void UIHoverOverSceneObject::OnUpdate() {
    EngineUtil::DefaultToOwn(_rectTransform, *this);
    const Ref<Camera> camera = Camera::Main();
    if (!_target || !_rectTransform || !camera) {
        return;
    }
    const Vector2 point = camera->WorldToViewportPoint(_target->GetTransform()->Position()).XY();
    // Viewport coordinates serve directly as anchors, which fits only while the parent covers the
    // screen.
    _rectTransform->SetAnchors(point, point);
    _rectTransform->SetOffsets({}, {});
}

}  // namespace Taviolo

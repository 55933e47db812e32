/*
 * Points a canvas at whichever camera is main on waking, and does not follow later changes.
 */
#include "framework/widgets/canvas_main_camera_binder.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Tessark::UI {

REGISTER_TYPE(CanvasMainCameraBinder);

void CanvasMainCameraBinder::OnWake() {
    GetComponent<Canvas>()->SetWorldCamera(Camera::Main());
}

}  // namespace Tessark::UI

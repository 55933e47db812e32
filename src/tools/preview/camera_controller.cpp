/*
 * Keeps an orbit camera by a pivot point, _lookAtPos, and a zoom fraction from 0 to 1 that maps to
 * a distance from the pivot. Dispatched actions arrive in the HandleDispatchAction overloads,
 * which pass them to small methods that change the camera's transform. Turning leaves the pivot
 * alone, moving shifts it with the camera, and LookAt sets it to a target. The controller also
 * collects the camera proxies of loaded scenes and hands the list to its view.
 */
#include "tools/preview/camera_controller.h"

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer_event.h"
#include "tools/preview/camera_menu_view.h"

namespace Tessark::Vossel {

using Taviolo::DCameraProxyAction;

Ref<CameraMenuView> CameraController::View() const {
    return Cast<CameraMenuView>(_view);
}

void CameraController::Initialize(Action finished,
                                  [[maybe_unused]] const Ref<SceneObject>& previewContainer) {
    _dispatchSystem->Register(this);
    _camera = Camera::Main();
    LoadView<CameraMenuView>({this,
                              [this, finished](const Ref<CameraMenuView>&) {
                                  // The proxies are gathered once the view has loaded, since
                                  // ShowProxies does nothing without one.
                                  LoadDefaultCameras();
                                  finished();
                              }},
                             false);
}

void CameraController::Shutdown() {
    _dispatchSystem->Unregister(this);
    AVosselController::Shutdown();
}

void CameraController::HandleDispatchAction(DCameraAction action) {
    switch (action.ActionType) {
        case DCameraAction::Type::LookAt:
            LookAt(action.LookAtTarget);
            break;
        case DCameraAction::Type::Zoom:
            ZoomCamera(action.ZoomPercent, false);
            break;
        case DCameraAction::Type::SwitchDragAction:
            _currentDragAction = action.DragAction;
            break;
    }
}

void CameraController::HandleDispatchAction(DInputFallthroughAction action) {
    if (!action.EventData) {
        return;
    }
    if (action.Action == DInputFallthroughAction::ActionType::OnScroll) {
        const float rate = action.AltMode ? ALT_SCROLL_RATE : SCROLL_RATE;
        // A ScrollDelta.y of 1 at the plain rate takes the zoom from 0.5 to 0.48, which brings the
        // camera 0.9 nearer.
        ZoomCamera(_zoomPercent + action.EventData->ScrollDelta.y * rate, true);
        return;
    }
    // Shift turns a drag into the other kind for as long as it is held.
    if (action.AltMode != (_currentDragAction == CameraDragAction::Move)) {
        MoveCamera(action.EventData->Delta);
    } else {
        RotateCamera(action.EventData->Delta);
    }
}

void CameraController::HandleDispatchAction(DCameraProxyAction action) {
    switch (action.Action) {
        case DCameraProxyAction::Type::Add:
            _cameraProxies.push_back(action.CameraInfo);
            ShowProxies();
            break;
        case DCameraProxyAction::Type::Clear:
            _cameraProxies.clear();
            LoadDefaultCameras();
            // LoadDefaultCameras refreshes the view only if it finds a proxy; this call shows the
            // emptied list when it finds none.
            ShowProxies();
            break;
        case DCameraProxyAction::Type::Goto:
            if (_camera) {
                ApplyTo(action.CameraInfo, *_camera);
            }
            break;
        case DCameraProxyAction::Type::GotoDefault:
            if (_camera) {
                // Without a proxy flagged for startup, the action's own camera is used.
                ApplyTo(_defaultCamInfo.value_or(action.CameraInfo), *_camera);
            }
            break;
    }
}

void CameraController::LoadDefaultCameras() {
    bool hasFound = false;
    for (const Ref<Scene>& scene : std::vector(Scene::All())) {
        if (!scene || !scene->IsLoaded()) {
            continue;
        }
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<VosselCameraProxy>& proxy : root->GetComponentsInChildren<VosselCameraProxy>()) {
                const std::optional<Taviolo::VosselCameraInfo> info = proxy->GetCameraInfo();
                if (!info) {
                    continue;
                }
                hasFound = true;
                _cameraProxies.push_back(*info);
                // A flagged proxy overwrites an earlier one, so with several the last one visited
                // wins.
                if (proxy->ShouldUseOnStartup()) {
                    LogInfo("Using " + proxy->Name() + " as default camera due to UseOnStartup flag");
                    _defaultCamInfo = proxy->GetCameraInfo();
                }
            }
        }
    }
    if (hasFound) {
        ShowProxies();
    }
}

void CameraController::ShowProxies() {
    if (const Ref<CameraMenuView> view = View()) {
        view->CameraProxiesChanged(&_cameraProxies);
    }
}

void CameraController::ZoomCamera(float zoomPercent, bool updateView) {
    _zoomPercent = Math::Clamp01(zoomPercent);
    if (_camera) {
        const Ref<Transform> camera = _camera->GetTransform();
        const float distance = Distance(camera->Position(), _lookAtPos);
        const float target = MIN_ZOOM_DIST + _zoomPercent * (MAX_ZOOM_DIST - MIN_ZOOM_DIST);
        // This counts on the camera facing the pivot. Zoom 0.5 gives a target of 5 + 0.5 * 45 =
        // 27.5: from 30 away the camera goes 2.5 forward, from 20 away 7.5 back.
        camera->SetPosition(camera->Position() + camera->Forward() * (distance - target));
    }
    if (updateView) {
        if (const Ref<CameraMenuView> view = View()) {
            view->SetZoom(zoomPercent);
        }
    }
}

void CameraController::RotateCamera(Vector2 dragDelta) {
    if (!_camera) {
        return;
    }
    const Ref<Transform> camera = _camera->GetTransform();
    camera->RotateAround(_lookAtPos, Vector3::Up(), dragDelta.x * ROTATE_DRAG_RATE);
    // Right is read after the first turn, so the tilt follows the camera's new heading. Both axes
    // pass through the pivot, which keeps the distance.
    camera->RotateAround(_lookAtPos, camera->Right(), dragDelta.y * -ROTATE_DRAG_RATE);
}

void CameraController::MoveCamera(Vector2 dragDelta) {
    if (!_camera) {
        return;
    }
    const Ref<Transform> camera = _camera->GetTransform();
    const float distance = Distance(camera->Position(), _lookAtPos);
    // The shift grows with the distance: a drag of 50 gives 50 * 10 * -0.002 = -1 at distance 10,
    // and -5 at distance 50. The negative rate moves the camera against the drag.
    const Vector3 local{dragDelta.x * distance * MOVE_DRAG_RATE, dragDelta.y * distance * MOVE_DRAG_RATE, 0};
    const Vector3 offset = camera->Rotation() * local;
    camera->SetPosition(camera->Position() + offset);
    // The pivot takes the same offset, so distance and facing stay as they were and later turns go
    // about the new point.
    _lookAtPos = _lookAtPos + offset;
}

void CameraController::LookAt(const Ref<Transform>& lookAtTarget) {
    _lookAtTarget = lookAtTarget;
    if (!_lookAtTarget || !_camera) {
        return;
    }
    const Ref<Transform> camera = _camera->GetTransform();
    camera->SetPosition(DEFAULT_CAM_WORLD_POS);
    camera->LookAt(_lookAtTarget->Position());
    _lookAtPos = _lookAtTarget->Position();
    // Zooming comes last because it measures from the new pivot along the new facing; it restores
    // the distance that the kept zoom stands for.
    ZoomCamera(_zoomPercent, false);
}

}  // namespace Tessark::Vossel

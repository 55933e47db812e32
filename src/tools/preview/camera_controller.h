#pragma once

#include <optional>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_camera_info.h"
#include "tools/preview/vossel_controller.h"

namespace Engine {
class Camera;
}

namespace Tessark::Vossel {

class CameraMenuView;

/// How a plain drag moves the camera.
enum class CameraDragAction { Rotate = 0, Move = 1 };

/// A command of the camera menu.
struct DCameraAction {
    enum class Type { LookAt = 0, Zoom = 1, SwitchDragAction = 2 };

    DCameraAction(Type actionType, Ref<Transform> lookAtTarget, float zoomPercent)
        : ActionType(actionType), LookAtTarget(std::move(lookAtTarget)), ZoomPercent(zoomPercent) {}
    explicit DCameraAction(CameraDragAction dragAction)
        : ActionType(Type::SwitchDragAction), DragAction(dragAction) {}

    Type ActionType = Type::LookAt;
    Ref<Transform> LookAtTarget;
    float ZoomPercent = 0;
    CameraDragAction DragAction = CameraDragAction::Move;
};

/// The camera menu: an orbit camera about a point, turned or moved by the drags that no menu takes and
/// zoomed by the wheel or the slider, and the named points of view of the loaded scenes to jump to.
class CameraController final
    : public AVosselController,
      public Loggable<LogCategory::Ui>,
      public Handles<DCameraAction, DInputFallthroughAction, Taviolo::DCameraProxyAction> {
public:
    static constexpr float ROTATE_DRAG_RATE = 0.8f;
    static constexpr float MOVE_DRAG_RATE = -0.002f;
    static constexpr float SCROLL_RATE = -0.02f;
    static constexpr float ALT_SCROLL_RATE = -0.002f;
    static constexpr float MIN_ZOOM_DIST = 5.0f;
    static constexpr float MAX_ZOOM_DIST = 50.0f;
    static constexpr Vector3 DEFAULT_CAM_WORLD_POS{0, 0, 1};

    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
    void Shutdown() override;

    void HandleDispatchAction(DCameraAction action) override;
    void HandleDispatchAction(DInputFallthroughAction action) override;
    void HandleDispatchAction(Taviolo::DCameraProxyAction action) override;

    const std::vector<Taviolo::VosselCameraInfo>& CameraProxies() const { return _cameraProxies; }
    Vector3 LookAtPosition() const { return _lookAtPos; }
    float ZoomPercent() const { return _zoomPercent; }
    CameraDragAction CurrentDragAction() const { return _currentDragAction; }

private:
    void LoadDefaultCameras();
    void ZoomCamera(float zoomPercent, bool updateView);
    void RotateCamera(Vector2 dragDelta);
    void MoveCamera(Vector2 dragDelta);
    void LookAt(const Ref<Transform>& lookAtTarget);
    void ShowProxies();
    Ref<CameraMenuView> View() const;

    Inject<DispatchSystem> _dispatchSystem{this};
    Ref<Camera> _camera;
    CameraDragAction _currentDragAction = CameraDragAction::Rotate;
    Ref<Transform> _lookAtTarget;
    Vector3 _lookAtPos;
    std::vector<Taviolo::VosselCameraInfo> _cameraProxies;
    std::optional<Taviolo::VosselCameraInfo> _defaultCamInfo;
    float _zoomPercent = 0;
};

}  // namespace Tessark::Vossel

/*
 * Late in each frame, the icon is moved to the screen point where the main camera sees its world
 * object.
 */
#include "home/screen/home_view_world_icon.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(HomeViewWorldIcon);

void HomeViewWorldIcon::Initialize(const Ref<Camera>& mainCamera, const Ref<Transform>& worldTransform) {
    _mainCamera = mainCamera;
    _worldTransform = worldTransform;
}

void HomeViewWorldIcon::Shutdown() {
    _mainCamera = nullptr;
    _worldTransform = nullptr;
}

void HomeViewWorldIcon::OnLateUpdate() {
    // With either reference null, as after Shutdown, the icon keeps its last position.
    if (!_mainCamera || !_worldTransform) {
        return;
    }
    const Vector3 screen = _mainCamera->WorldToScreenPoint(_worldTransform->Position());
    // The projected depth is dropped, so z stays 0.
    GetTransform()->SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace Taviolo

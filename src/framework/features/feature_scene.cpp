/*
 * Lends the main camera the view of the scene's own camera and hands the old settings back at the
 * end. `Initialize` saves what it is about to overwrite and leaves the scene hidden; `Show` then
 * switches the root objects, and `Shutdown` writes the saved values back. With
 * `_useSceneCameraAsMainCamera` set, `Show` also swaps which of the two cameras is enabled.
 */
#include "framework/features/feature_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/util/engine_util.h"

namespace Tessark {

void AFeatureScene::Initialize() {
    _mainCamera = Camera::Main();
    if (_camera && _mainCamera) {
        TakeOverMainCamera();
    }
    Show(false);
}

void AFeatureScene::TakeOverMainCamera() {
    // Saved before the copying below overwrites them. Lens, position and rotation are not saved,
    // because `Shutdown` resets those instead.
    _originalFov = _mainCamera->FieldOfView;
    _originalBackgroundColor = _mainCamera->BackgroundColor;
    _originalNearClip = _mainCamera->NearClip;
    _originalFarClip = _mainCamera->FarClip;

    _mainCamera->Lens = _camera->Lens;
    _mainCamera->BackgroundColor = _camera->BackgroundColor;
    _mainCamera->NearClip = _camera->NearClip;
    _mainCamera->FarClip = _camera->FarClip;
    _mainCamera->GetTransform()->SetPosition(_camera->GetTransform()->Position());
    _mainCamera->GetTransform()->SetRotation(_camera->GetTransform()->Rotation());

    if (_useSceneCameraAsMainCamera) {
        _camera->GetSceneObject()->SetTag(Camera::MAIN_TAG);
    }
    _camera->GetSceneObject()->SetActive(_useSceneCameraAsMainCamera);
}

void AFeatureScene::Shutdown() {
    if (!_mainCamera) {
        return;
    }
    // Comes before the check of `_camera`, since `Show(true)` may have disabled the main camera
    // even in a scene without a camera.
    _mainCamera->SetEnabled(true);
    if (!_camera) {
        return;
    }
    EngineUtil::ResetLocalTransform(_mainCamera->GetTransform());
    _mainCamera->Lens.IsUsed = false;
    _mainCamera->FieldOfView = _originalFov;
    _mainCamera->BackgroundColor = _originalBackgroundColor;
    _mainCamera->NearClip = _originalNearClip;
    _mainCamera->FarClip = _originalFarClip;
}

void AFeatureScene::Show(bool show) {
    EngineUtil::SetActive(_rootObject, show);
    for (const Ref<SceneObject>& root : _rootObjects) {
        EngineUtil::SetActive(root, show);
    }
    if (!_useSceneCameraAsMainCamera) {
        return;
    }
    if (_mainCamera) {
        _mainCamera->SetEnabled(!show);
    }
    if (_camera) {
        _camera->SetEnabled(show);
    }
}

}  // namespace Tessark

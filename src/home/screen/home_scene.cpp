/*
 * Runs the world behind the home screen: it sways the camera with the gyroscope, swaps the tower
 * on show and fades the billboard's picture in. Initialize works out the point the camera looks at
 * and the camera's offset from it; OnUpdate then rebuilds the camera's position from these two, so
 * ScrollCamera only has to move the point. Initialize also switches the gyroscope on, and Shutdown
 * switches it off and kills the fade.
 */
#include "home/screen/home_scene.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/core/ray.h"
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(HomeScene);

void HomeScene::OnWake() {
    ShowActiveEvent(false);
}

void HomeScene::Initialize() {
    AFeatureScene::Initialize();
    Gyroscope::SetEnabled(true);
    if (_camGyroPivot && _mainCamera) {
        const Ref<Transform> camera = _mainCamera->GetTransform();
        const Ray sight{camera->Position(), camera->Forward()};
        // The plane faces the camera and passes through the pivot, so the line of sight meets it
        // at the pivot's depth. A camera at (0, 0, 0) looking along z with a pivot at (2, 1, 10)
        // gets the look-at point (0, 0, 10) and the offset (0, 0, -10).
        const Plane plane = Plane::FromPoint(-camera->Forward(), _camGyroPivot->Position());
        const float distance = plane.Raycast(sight).value_or(0.0f);
        _camLooktAt = sight.GetPoint(distance);
        _initialCamLookAt = _camLooktAt;
        _camOffset = camera->Position() - _camLooktAt;
        _camLookAtSet = true;
    }
    ShowTower(nullptr);
}

void HomeScene::Shutdown() {
    Gyroscope::SetEnabled(false);
    KillTween(_alphaTween);
    AFeatureScene::Shutdown();
}

void HomeScene::OnUpdate() {
    if (_mainCamera && _camLookAtSet) {
        SwayCamera(*_mainCamera->GetTransform());
    }
}

void HomeScene::SwayCamera(Transform& camera) {
    const Vector3 rate = Gyroscope::RotationRateUnbiased();
    const Vector3 clamped{std::clamp(rate.x, -_gyroMaxRate.x, _gyroMaxRate.x),
                          std::clamp(rate.y, -_gyroMaxRate.y, _gyroMaxRate.y),
                          std::clamp(rate.z, -_gyroMaxRate.z, _gyroMaxRate.z)};
    const Vector3 target = clamped * _gyroRateFactor;
    // At the default factor of 2, a frame of 0.05 s closes a tenth of the gap to the target. The
    // clamp keeps a long frame from overshooting it.
    const float t = std::clamp(Chronos::UnscaledDeltaTimeS() * _gyroLerpFactor, 0.0f, 1.0f);
    _rotationRate = _rotationRate + (target - _rotationRate) * t;
    // The rotation is applied to the fixed offset, not to the camera's current position, so the
    // sway cannot add up over frames and fades out as the phone comes to rest.
    camera.SetPosition(_camLooktAt + Quaternion::Euler(0, -_rotationRate.y, -_rotationRate.x) * _camOffset);
    camera.LookAt(_camLooktAt, Quaternion::Euler(-_rotationRate.z, 0, 0) * Vector3::Up());
}

void HomeScene::ScrollCamera(Vector2 offset) {
    _camLooktAt = _initialCamLookAt + Vector3(0, offset.y, offset.x);
}

void HomeScene::ShowTower(const Serverproto::TowerIdentifier* towerId) {
    Ref<SceneObject> chosen;
    for (const CustomTowerObjects& tower : _customTowerObjects) {
        EngineUtil::SetActive(tower.Object, false);
        if (towerId != nullptr && tower.Object && tower.TowerId == towerId->tower_id() &&
            tower.MapId == towerId->map_id()) {
            chosen = tower.Object;
        }
    }
    // The default tower stands in when no id was given or none matched with an object. If several
    // entries match, the last one wins.
    EngineUtil::SetActive(_defaultTowerObject, !chosen);
    EngineUtil::SetActive(chosen, true);
}

void HomeScene::ShowActiveEvent(bool show) {
    EngineUtil::SetActive(_activeEventContainer, show);
    EngineUtil::SetActive(_noActiveEventContainer, !show);
}

void HomeScene::SetActiveEventTexture(const Ref<Texture>& texture) {
    ShowActiveEvent(static_cast<bool>(texture));
    if (!_activeEventRenderer) {
        return;
    }
    const Ref<Material> material = _activeEventRenderer->OwnMaterial();
    if (!material) {
        return;
    }
    material->SetFloat(s_eventShaderAlphaHash, 0.0f);
    material->SetTexture(_rendererShaderTextureName, texture);
    // The fade is made once for the material and replayed at every change of picture.
    if (!_alphaTween || !_alphaTween->IsAlive() || _alphaTweenMaterial != material) {
        KillTween(_alphaTween);
        _alphaTweenMaterial = material;
        _alphaTween = Tweens::MaterialFloat(material, s_eventShaderAlphaHash, 1.0f, _eventAlphaSwapDurationS)
                          ->Reusable();
    }
    _alphaTween->ChangeValues(0.0f, 1.0f)->Restart();
}

}  // namespace Taviolo

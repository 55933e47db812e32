/*
 * Keeps one ability camera action as the current one and, while it lasts, culls the units on the
 * camera's side of a plane. CullInFrontOf stores the plane and sets a dirty flag, and OnLateUpdate
 * builds and applies it, so the last request of a frame wins. A shot ends through CamActionExited,
 * whether the action reports it, another action replaces it or a unit's turn starts, and that
 * brings health bars and units back.
 */
#include "battle/stage/battle_ability_camera_manager.h"

#include "battle/model/battle_bar_actions.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "framework/sequencer/actions/ability_camera_action.h"

namespace Taviolo {

void BattleAbilityCameraManager::Initialize() {
    _mainCamera = Camera::Main();
    // Room for a whole field, so that the fight's first close-up allocates nothing.
    constexpr size_t UNITS = 16;
    _neverHideUnits.reserve(2);
    _hiddenUnits.reserve(UNITS);
    _dispatch->Register(this);
}

void BattleAbilityCameraManager::Shutdown() {
    _dispatch->Unregister(this);
    _mainCamera = nullptr;
    _currentCamAction = nullptr;
    _neverHideUnits.clear();
    _hiddenUnits.clear();
    GetSceneObject()->Destroy();
}

void BattleAbilityCameraManager::SetCurrentCamAction(const Ref<CamAction>& action) {
    // The old shot must end before the new units are noted, because ending it clears
    // _neverHideUnits.
    EndCurrentCam();
    _currentCamAction = action;
    if (!action) {
        return;
    }
    for (const Ref<SceneObject>& model : {action->SourceUnit(), action->TargetUnit()}) {
        if (model) {
            _neverHideUnits.push_back(_unitsController->GetUnitFromSceneObject(model));
        }
    }
    _dispatch->Dispatch(DShowHealthBarAction{INVALID_BYTE_ID, HealthBarVisibility::Hidden});
}

void BattleAbilityCameraManager::CamActionExited(const Ref<CamAction>& action) {
    // A late exit from an action that has already been replaced must not undo the newer shot.
    if (!_currentCamAction || action != _currentCamAction) {
        return;
    }
    _currentCamAction = nullptr;
    _dispatch->Dispatch(DShowHealthBarAction{INVALID_BYTE_ID, HealthBarVisibility::Visible});
    RestoreAllUnits();
}

void BattleAbilityCameraManager::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted>) {
    EndCurrentCam();
}

void BattleAbilityCameraManager::EndCurrentCam() {
    // The local reference outlives the clearing of the member. As CamActionExited clears it before
    // Exit runs, a report made from within Exit finds no current action and returns.
    if (const Ref<CamAction> action = _currentCamAction) {
        CamActionExited(action);
        action->Exit();
    }
}

void BattleAbilityCameraManager::RestoreAllUnits() {
    // A plane still waiting for the late update is dropped, or it would hide units again after the
    // shot.
    _cullingIsDirty = false;
    _neverHideUnits.clear();
    _hiddenUnits.clear();
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        unit->Cull(false);
    }
}

void BattleAbilityCameraManager::CullInFrontOf(Vector3 referencePoint, float offset) {
    CullInFrontOf(referencePoint, referencePoint, offset);
    // Set after the call, since the other overload resets it to false.
    _planeSourceIsReferencePoint = true;
}

void BattleAbilityCameraManager::CullInFrontOf(Vector3 source, Vector3 target, float offset) {
    _cullingIsDirty = true;
    _planeSourceIsReferencePoint = false;
    _planeSourcePos = source;
    _planeTargetPos = target;
    _planeCullingOffset = offset;
}

void BattleAbilityCameraManager::OnLateUpdate() {
    if (_mainCamera && _cullingIsDirty) {
        _cullingIsDirty = false;
        HideUnitsInFrontOfPlane(CullingPlane());
    }
}

/// Its normal points away from the camera.
Plane BattleAbilityCameraManager::CullingPlane() const {
    const Ref<Transform> camera = _mainCamera->GetTransform();
    Vector3 normal = camera->Forward();
    if (!_planeSourceIsReferencePoint) {
        normal = Cross(_planeTargetPos - _planeSourcePos, Vector3::Up()).Normalized();
        // With y up, a source at the origin and a target at (4, 0, 0) give the normal (0, 0, 1). A
        // camera at z = -10 keeps it, and one at z = 10 flips it to (0, 0, -1).
        if (Dot(normal, camera->Position() - _planeSourcePos) > 0) {
            normal = -normal;
        }
    }
    // A positive offset pushes the plane away from the camera and so hides more units.
    return Plane::FromPoint(normal, _planeSourcePos + normal * _planeCullingOffset);
}

void BattleAbilityCameraManager::HideUnitsInFrontOfPlane(const Plane& plane) {
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        // Once hidden, a unit stays so for the shot, or it would flicker as the plane moves.
        if (Lists::Contains(_hiddenUnits, unit)) {
            continue;
        }
        const bool isInTheWay =
            plane.DistanceTo(unit->Position()) <= 0 && !Lists::Contains(_neverHideUnits, unit);
        if (isInTheWay) {
            _hiddenUnits.push_back(unit);
        }
        unit->Cull(isInTheWay);
    }
}

}  // namespace Taviolo

/*
 * Runs one ability camera shot on one of two rigs. Play picks the rig by the acting unit's travel
 * direction, switches it on and seeds the source and target positions from their bindings. Each
 * tick then refreshes those positions from the units, moves and turns the rig's markers, and asks
 * for culling. _camRefs is set only for a rig that has a virtual camera; while it is null, ticks
 * do nothing and the exit has no rig to switch off.
 */
#include "framework/sequencer/actions/ability_camera_action.h"

#include "engine/animation/camera/virtual_camera.h"
#include "engine/scene/transform.h"
#include "framework/util/engine_util.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(AbilityCameraAction);
REGISTER_TYPE(AbilityCameraActionComponent);

namespace {

// Without height, a look direction turns a marker sideways but never tilts it: (3, 2, 4) becomes
// (3, 0, 4).
Vector3 Level(Vector3 direction) {
    return {direction.x, 0.0f, direction.z};
}

/// The point stays where it was once the unit has gone.
void PlaceMarker(const Ref<Transform>& marker, const BoundSceneObject& unit, Vector3& point) {
    // The point is updated even when the rig has no marker, because the look directions and the
    // culling read it too.
    if (const IUnitAimPoints* aimPoints = unit.GetComponent<IUnitAimPoints>()) {
        point = aimPoints->GetAbilityCameraPos();
    }
    if (marker) {
        marker->SetPosition(point);
    }
}

// Facing the other side wins over the unit's own rotation. If neither applies, the marker keeps
// the rotation it has.
void TurnMarker(const Ref<Transform>& marker, const BoundSceneObject& unit, bool facesOther,
                Vector3 toOther) {
    if (!marker) {
        return;
    }
    if (facesOther) {
        marker->SetRotation(EngineUtil::LookRotationSafe(toOther));
    } else if (unit.GetComponent<IUnitAimPoints>() != nullptr) {
        marker->SetRotation(unit.GetTransform()->Rotation());
    }
}

}  // namespace

void AbilityCameraAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _leftSideCameraGo, _rightSideCameraGo, _sourceUnit, _sourcePos, _targetUnit,
                     _targetPos, _lookAtOverride, _cullingReference, _sourceLooksAtTarget,
                     _targetLooksAtSource, _cullingOffset, _cullingMode, _2dRotate, _applyBattleCamTransform,
                     _fovZoomPercent);
}

void AbilityCameraAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_camRefs && _camRefs->GetSceneObject() == object) {
        _camRefs = nullptr;
    }
    // The camera must not go on looking at a transform that is going away, whether that is the
    // override itself or a child of the removed object.
    if (_lookAtOverride.IsSelfOrChildOf(object) && _camRefs && _camRefs->VirtualCamera) {
        _camRefs->VirtualCamera->LookAtTarget = nullptr;
    }
}

void AbilityCameraAction::InternalPlay() {
    // Forgets the rig of an earlier play, so that the early returns below leave the ticks and the
    // exit nothing to act on.
    _camRefs = nullptr;
    const Ref<SceneObject> rig = ChooseRig();
    if (!rig) {
        Exit();
        return;
    }
    const Ref<AbilityCameraActionComponent> references = rig->GetComponent<AbilityCameraActionComponent>();
    if (!references || !references->VirtualCamera) {
        LogWarning("Ability cam references not set");
        return;
    }
    _camRefs = references;
    rig->SetActive(true);
    if (_cameraManager) {
        _cameraManager->SetCurrentCamAction(this);
    }

    // The bound positions are only a start: PlaceMarkers overwrites them where a unit has aim
    // points, so they have to be read before it.
    _realTargetPos = _targetPos.Value();
    _realSourcePos = _sourcePos.Value();
    PlaceMarkers();
    if (const Ref<Transform> lookAt = _lookAtOverride.GetTransform()) {
        references->VirtualCamera->LookAtTarget = lookAt;
    }
    if (_environment && _applyBattleCamTransform.Value()) {
        _environment->CopyTransformAndLens(references->VirtualCamera, _fovZoomPercent.Value());
    }
}

void AbilityCameraAction::InternalTickUpdate(float deltaTime) {
    if (!_camRefs) {
        return;
    }
    PlaceMarkers();
    // Needs the positions that PlaceMarkers has just refreshed. With the source at (1, 2, 0) and
    // the target at (4, 0, 0) this is (-3, 2, 0). The target marker faces along it, levelled only
    // if _2dRotate is set, while the source marker faces (3, 0, 0), levelled in either case.
    const Vector3 toSource = _realSourcePos - _realTargetPos;
    TurnMarker(_camRefs->Target, _targetUnit, _targetLooksAtSource.Value(),
               _2dRotate.Value() ? Level(toSource) : toSource);
    TurnMarker(_camRefs->Source, _sourceUnit, _sourceLooksAtTarget.Value(), Level(-toSource));
    if (_cameraManager) {
        RequestCulling();
    }
}

void AbilityCameraAction::InternalExit() {
    if (_camRefs) {
        _camRefs->GetSceneObject()->SetActive(false);
    }
    // Told even if this play never found a usable rig.
    if (_cameraManager) {
        _cameraManager->CamActionExited(this);
    }
}

// A travel direction above 0 picks the left rig, 0 or below the right one. Despite being const it
// changes the scene, as it switches the other rig off. Without an acting unit it returns null and
// touches neither.
Ref<SceneObject> AbilityCameraAction::ChooseRig() const {
    const Ref<IStageUnit> actor = _units ? _units->CurrentStageUnit() : nullptr;
    if (!actor) {
        return nullptr;
    }
    const bool isLeft = actor->TravelDirection() > 0.0f;
    EngineUtil::SetActive((isLeft ? _rightSideCameraGo : _leftSideCameraGo).Value(), false);
    return (isLeft ? _leftSideCameraGo : _rightSideCameraGo).Value();
}

void AbilityCameraAction::PlaceMarkers() {
    PlaceMarker(_camRefs->Target, _targetUnit, _realTargetPos);
    PlaceMarker(_camRefs->Source, _sourceUnit, _realSourcePos);
}

// The caller has checked _cameraManager. The source and target modes use the remembered positions,
// so they go on working after a unit has gone; the reference has no remembered position and is
// skipped when it cannot give one.
void AbilityCameraAction::RequestCulling() {
    const float offset = _cullingOffset.Value();
    switch (static_cast<AbilityCameraCullingMode>(_cullingMode.Value())) {
        case AbilityCameraCullingMode::CameraToReference:
            if (const std::optional<Vector3> reference = _cullingReference.Position()) {
                _cameraManager->CullInFrontOf(*reference, offset);
            }
            break;
        case AbilityCameraCullingMode::SourceToTarget:
            _cameraManager->CullInFrontOf(_realSourcePos, _realTargetPos, offset);
            break;
        case AbilityCameraCullingMode::CameraToTarget:
            _cameraManager->CullInFrontOf(_realTargetPos, offset);
            break;
        case AbilityCameraCullingMode::CameraToSource:
            _cameraManager->CullInFrontOf(_realSourcePos, offset);
            break;
        case AbilityCameraCullingMode::None:
            break;
    }
}

}  // namespace Tessark::Sequencer

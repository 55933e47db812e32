#pragma once

#include "framework/logging/log.h"
#include "framework/sequencer/battle_stage.h"
#include "framework/sequencer/sequence_action.h"

// An ability's own camera shot.
namespace Tessark::Sequencer {

/// Tells the action where the parts of a camera rig are.
class AbilityCameraActionComponent final : public Component {
public:
    SERIALIZED_OPTIONAL(Ref<Engine::VirtualCamera>, VirtualCamera);
    SERIALIZED_OPTIONAL(Ref<Transform>, Source);
    SERIALIZED_OPTIONAL(Ref<Transform>, Target);
};

/// Switches on the rig for the acting unit's side, keeps the rig's markers on the source and the target, and
/// has the units in the way hidden.
class AbilityCameraAction final : public ASequenceAction, public Loggable<LogCategory::Battle> {
public:
    enum class AbilityCameraCullingMode {
        None,
        CameraToReference,
        SourceToTarget,
        CameraToTarget,
        CameraToSource
    };

    Ref<SceneObject> SourceUnit() const { return _sourceUnit.Value(); }
    Ref<SceneObject> TargetUnit() const { return _targetUnit.Value(); }

    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    void InternalExit() override;
    Ref<SceneObject> ChooseRig() const;
    void PlaceMarkers();
    void RequestCulling();

    SERIALIZED(BoundSceneObject, _leftSideCameraGo);
    SERIALIZED(BoundSceneObject, _rightSideCameraGo);
    SERIALIZED(BoundSceneObject, _sourceUnit);
    SERIALIZED(BoundVector3, _sourcePos);
    SERIALIZED(BoundSceneObject, _targetUnit);
    SERIALIZED(BoundVector3, _targetPos);
    SERIALIZED(BoundSceneObject, _lookAtOverride);
    SERIALIZED(BoundSceneObject, _cullingReference);
    SERIALIZED(BoundBool, _sourceLooksAtTarget);
    SERIALIZED(BoundBool, _targetLooksAtSource);
    SERIALIZED(BoundFloat, _cullingOffset);
    SERIALIZED(BoundEnum, _cullingMode);
    SERIALIZED(BoundBool, _2dRotate);
    SERIALIZED(BoundBool, _applyBattleCamTransform);
    SERIALIZED(BoundFloat, _fovZoomPercent);

    InjectOptional<IAbilityCameraManager> _cameraManager{this};
    InjectOptional<IStageUnits> _units{this};
    InjectOptional<IStageEnvironment> _environment{this};
    Weak<AbilityCameraActionComponent> _camRefs;
    Vector3 _realSourcePos;
    Vector3 _realTargetPos;
};

}  // namespace Tessark::Sequencer

/*
 * Turns bound objects, either towards a point, by a steady spin or to a given rotation. The
 * look-at actions share a base that asks its subclass for a point on each tick and leaves the
 * turning to LookAtHelper, which play must first seed with the object's rotation. The spin and the
 * eased rotation likewise keep their own running rotation, taken from the object at play and
 * written back on later ticks.
 */
#include "framework/sequencer/actions/turn_actions.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Tessark::Sequencer {

// ALookAtAction has no entry, since it is abstract and can't be created itself.
REGISTER_TYPE(LookAtAction);
REGISTER_TYPE(LookAtCameraAction);
REGISTER_TYPE(LookAtPosAction);
REGISTER_TYPE(RotateAction);
REGISTER_TYPE(SetRotationAction);

void ALookAtAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _optionalRotateBehavior, _optionalRotateSpeed);
}

void ALookAtAction::InternalPlay() {
    // An unbound slot gives 0, which is DefaultQuick. The field's own fallback value isn't read.
    _behavior = static_cast<RotateBehavior>(_optionalRotateBehavior.ValueIfBound().value_or(0));
    // A bound speed counts only with Manual. In the other cases, or with no speed slot bound, the
    // helper gets its default speed.
    const bool hasOwnSpeed = _behavior == RotateBehavior::Manual && _optionalRotateSpeed.IsBound();
    const float speed = hasOwnSpeed ? _optionalRotateSpeed.Value() : LookAtHelper::DEFAULT_ROTATE_SPEED;
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        _lookAtHelper.Initialize(transform->Rotation(), speed, _2dRotate);
    }
}

void ALookAtAction::InternalTickUpdate(float deltaTime) {
    // The point is refreshed before the state is checked, so it keeps following its target during
    // an exit even when _rotateDuringExit stops the turning.
    const std::optional<Vector3> point = UpdateLookPoint();
    if (point && (_rotateDuringExit || CurrentState() == State::Playing)) {
        _lookAtHelper.TickUpdate(deltaTime, _sceneObject.GetTransform(), *point,
                                 _behavior != RotateBehavior::Instant);
    }
}

void LookAtAction::Initialize(const BindingList& bindings) {
    // The base links the object to turn and the rotate settings. Without this call only the target
    // fields below would be bound.
    ALookAtAction::Initialize(bindings);
    InitializeFields(bindings, _target, _targetPos);
}

void LookAtAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_target.IsSelfOrChildOf(object)) {
        // Called for its side effect: it stores the target's position in _lookPoint while that can
        // still be read. The returned point isn't needed.
        UpdateLookPoint();
    }
}

std::optional<Vector3> LookAtAction::UpdateLookPoint() {
    FollowPoint(_lookPoint, _target, _targetPos);
    return _lookPoint;
}

void LookAtCameraAction::InternalPlay() {
    ALookAtAction::InternalPlay();
    if (const Ref<Camera> camera = Camera::Main()) {
        // The camera is picked at play, so a change of main camera is followed only from the next
        // play. The reference is weak, and UpdateLookPoint gives no point once the camera is gone,
        // which pauses the turning.
        _camera = camera->GetTransform();
    }
}

std::optional<Vector3> LookAtCameraAction::UpdateLookPoint() {
    return _camera ? std::optional(_camera->Position()) : std::nullopt;
}

void LookAtPosAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _target);
}

void LookAtPosAction::InternalPlay() {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        transform->LookAt(_target.Value());
    }
}

void LookAtPosAction::InternalTickUpdate(float deltaTime) {
    InternalPlay();
}

void RotateAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _rotationSpeed);
}

void RotateAction::InternalPlay() {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    const bool isSkipped =
        !transform || _sceneObject.IgnoresActionType(IgnoredSequencerActionType::RotateAction);
    // An empty rotation makes the ticks of this play do nothing. It also clears what an earlier
    // play left behind.
    _rotation = isSkipped ? std::nullopt : std::optional(transform->Rotation());
}

void RotateAction::InternalTickUpdate(float deltaTime) {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (transform && _rotation) {
        // Builds on the stored rotation, not the transform's, so a turn made elsewhere in between
        // is overwritten. A speed of 90 about y over 0.5 seconds adds 45 degrees.
        _rotation = *_rotation * Quaternion::Euler(_rotationSpeed.Value() * deltaTime);
        transform->SetRotation(*_rotation);
    }
}

void SetRotationAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _rotationRef);
}

void SetRotationAction::InternalPlay() {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        _current = transform->Rotation();
        // With interpolation on every frame, a step of zero time leaves the rotation as it is and
        // the ticks do the easing. Otherwise it sets the target at once.
        Step(0.0f);
    }
}

void SetRotationAction::InternalTickUpdate(float deltaTime) {
    if (_everyFrame) {
        Step(deltaTime);
    }
}

void SetRotationAction::Step(float deltaTime) {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        const Quaternion target = Quaternion::Euler(_rotationRef.Value());
        // The fraction is of the turn still left, so the motion slows as it nears the target. A
        // speed of 5 and a tick of 0.02 seconds cover 0.1 of it.
        _current = _interpolate && _everyFrame ? Slerp(_current, target, _speed * deltaTime) : target;
        transform->SetRotation(_current);
    }
}

}  // namespace Tessark::Sequencer

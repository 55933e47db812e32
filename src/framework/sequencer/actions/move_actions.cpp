/*
 * Moves objects by working out the position anew in each tick from a stored start, an end and the
 * share of time passed, so errors do not add up over frames. Play stores the start and the run
 * time, which the ticks depend on. RunUpAction and MoveToPosAction fix their end at play, while
 * ArcMoveToAction and MoveToAction read a moving target again as they go. The abstract bases hold
 * the shared play and tick, and their subclasses supply the end point or the height.
 */
#include "framework/sequencer/actions/move_actions.h"

#include "engine/scene/transform.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(RunUpAction);
REGISTER_TYPE(ArcMoveToAction);
REGISTER_TYPE(ProjectileAction);
REGISTER_TYPE(JumpAction);
REGISTER_TYPE(JumpHoldReleaseAction);
REGISTER_TYPE(MoveToAction);
REGISTER_TYPE(MoveToPosAction);

void RunUpAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _unitGo, _targetGo, _targetVec3, _offsetFromTarget, _speed, _lockYPos);
}

// Holds a real time only once InternalPlay has worked it out; before the first play it is 0, not
// empty.
std::optional<float> RunUpAction::GetOverrideSequenceDuration() const {
    return _runTime;
}

void RunUpAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_unitGo.IsSelfOrChildOf(object)) {
        _unit = nullptr;
    }
}

void RunUpAction::InternalPlay() {
    _unit = nullptr;
    _end = _targetVec3.Value();
    if (const Ref<Transform> runner = _unitGo.GetTransform()) {
        _unit = _units ? _units->FindStageUnit(_unitGo.Value()) : nullptr;
        _start = runner->Position();
        _end = _targetGo.Position().value_or(_end);
        // Stops short of the target on the side the runner comes from, measured on the level. From
        // (0, 0, 0) to a target at (10, 0, 0) with an offset of 2, the end is (8, 0, 0).
        _end += Vector3(_start.x - _end.x, 0.0f, _start.z - _end.z).Normalized() * _offsetFromTarget.Value();
        _lookAtHelper.Initialize(runner->Rotation(), LookAtHelper::DEFAULT_ROTATE_SPEED, true);
    }
    // Has to come before the run time, as the distance includes height. A distance of 8 at speed 4
    // takes 2 seconds; a speed of 0 or less gives a run time of 0.
    if (_lockYPos.Value()) {
        _end.y = _start.y;
    }
    _runTime = _speed.Value() > 0.0f ? Distance(_start, _end) / _speed.Value() : 0.0f;
}

void RunUpAction::InternalTickUpdate(float deltaTime) {
    // A unit that dies on the way stays where it is, and the exit leaves its walk speed alone too.
    if (!_unit || !_unit->IsAlive()) {
        return;
    }
    const Ref<Transform> runner = _unit->GetSceneObject()->GetTransform();
    runner->SetPosition(Lerp(_start, _end, Progress(_runTime)));
    _lookAtHelper.TickUpdate(deltaTime, runner, _end, true);
    _unit->SetAnimatorWalkSpeed(_speed.Value());
}

void RunUpAction::InternalExit() {
    if (_unit && _unit->IsAlive()) {
        _unit->SetAnimatorWalkSpeed(0.0f);
    }
}

void ArcMoveToAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _arcHeight, _sceneObject, _targetSceneObject, _targetPos, _duration,
                     _worldPosOffset);
}

void ArcMoveToAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_targetSceneObject.IsSelfOrChildOf(object)) {
        UpdateEndPosition();
    }
}

void ArcMoveToAction::InternalPlay() {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (!transform) {
        return;
    }
    _start = transform->Position();
    _previous = _start;
    // Needs _start to be set already, since ProjectileAction works out its end from it.
    UpdateEndPosition();
    _lookAtHelper.Initialize(transform->Rotation(), LookAtHelper::DEFAULT_ROTATE_SPEED, _2dRotate);
    _hasTurned = false;
    // The adjustment changes the landing time but not Duration(): 1 second with an adjustment of
    // -0.2 lands at 0.8 and still reports 1.
    _flightTime = _duration.Value() + _durationAdjustS;
}

void ArcMoveToAction::InternalTickUpdate(float deltaTime) {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (!transform) {
        return;
    }
    // Once the flight time is over, ticks hold the object at the last end point and no longer
    // follow the target. A flight time of 0 or less goes there on the first tick.
    Vector3 position = _end;
    if (TimeActive() < _flightTime) {
        UpdateEndPosition();
        const float eased = EasingUtil::GetEasedValue01(Progress(_flightTime), _easing);
        position = Lerp(_start, _end, eased);
        // The height is added on top of the straight line, at the same eased share as the travel.
        // Without a curve, a share of 0.5 gives sin(pi / 2) = 1, the full arc height, and both
        // ends give 0.
        position.y +=
            (_useCurve ? _heightCurve.Evaluate(eased) : std::sin(eased * Math::PI)) * _arcHeight.Value();
    }
    transform->SetPosition(position);

    // Turns towards a point one step ahead on the path, so the object follows the arc and not the
    // target. Without movement there is no direction, so the turn is skipped, and _hasTurned stays
    // false until the first real one.
    const Vector3 movement = position - std::exchange(_previous, position);
    if (_rotateToTarget && movement != Vector3()) {
        _lookAtHelper.TickUpdate(deltaTime, transform, position + movement, std::exchange(_hasTurned, true));
    }
}

void ArcMoveToAction::UpdateEndPosition() {
    // With neither a target object nor a bound position, _end keeps its last value, and the offset
    // is not added to it a second time.
    if (_targetSceneObject.Value() || _targetPos.IsBound()) {
        FollowPoint(_end, _targetSceneObject, _targetPos);
        _end += _worldPosOffset.Value();
    }
}

// For a target with aim points the end is its hit position as seen from the start, raised to at
// least STANDARD_SOURCE_HEIGHT, and _worldPosOffset is left out. Other targets are handled as in a
// plain arc move.
void ProjectileAction::UpdateEndPosition() {
    if (const IUnitAimPoints* target = _targetSceneObject.GetComponent<IUnitAimPoints>()) {
        _end = target->GetHitPosition({_start.x, std::max(STANDARD_SOURCE_HEIGHT, _start.y), _start.z});
    } else {
        ArcMoveToAction::UpdateEndPosition();
    }
}

void AJumpAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _duration, _height);
}

void AJumpAction::InternalPlay() {
    const std::optional<Vector3> position = _sceneObject.Position();
    // A missing object or an ignored jump gets a run time of 0, which makes the ticks do nothing.
    _runTime = position && !IsIgnored() ? _duration.Value() : 0.0f;
    _start = position.value_or(_start);
    // The object's own height is dropped, so a jump that begins in mid-air still lands on the
    // ground instead of climbing higher each time.
    _start.y = _environment ? _environment->CurrentVerticality() : 0.0f;
}

void AJumpAction::InternalTickUpdate(float deltaTime) {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (transform && _runTime > 0.0f) {
        transform->SetPosition(_start + Vector3::Up() * HeightAt(Progress(_runTime)));
    }
}

bool JumpAction::IsIgnored() const {
    return _sceneObject.IgnoresActionType(IgnoredSequencerActionType::JumpAction);
}

// The easing runs over the angle from 0 to pi and not over the height, so the jump peaks where the
// eased angle is pi / 2 and is back at about 0 at the end.
float JumpAction::HeightAt(float progress) const {
    return std::sin(EasingUtil::GetEasedValue(0.0f, Math::PI, progress, _easing)) * _height.Value();
}

void JumpHoldReleaseAction::Initialize(const BindingList& bindings) {
    AJumpAction::Initialize(bindings);
    InitializeFields(bindings, _holdPercent);
}

// The time outside the hold is split evenly between rise and fall. A hold of 0.4 leaves tails of
// 0.3: up until 0.3, level until 0.7, then down, so a progress of 0.85 is half of the fall. A hold
// of 1 leaves no tails; the check on tailPercent then avoids a division by 0 and puts the object
// down at progress 1.
float JumpHoldReleaseAction::HeightAt(float progress) const {
    const float hold = _holdPercent.Value();
    const float tailPercent = (1.0f - hold) * 0.5f;
    if (progress < tailPercent) {
        return EasingUtil::GetEasedValue(0.0f, _height.Value(), progress / tailPercent, _easing);
    }
    if (progress < tailPercent + hold) {
        return _height.Value();
    }
    const float fallen = tailPercent > 0.0f ? (progress - tailPercent - hold) / tailPercent : 1.0f;
    return EasingUtil::GetEasedValue(_height.Value(), 0.0f, fallen, _easing);
}

void AStraightMoveAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _duration, _worldPosOffset);
}

// Does not set _end; the subclass has to do that before the base tick uses it.
void AStraightMoveAction::InternalPlay() {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (!transform) {
        return;
    }
    // The start must be in the same space that the ticks write to, or the object would leap when
    // its parent is not at the origin.
    _start = IsInWorldSpace() ? transform->Position() : transform->LocalPosition();
    _lookAtHelper.Initialize(transform->Rotation(), LookAtHelper::DEFAULT_ROTATE_SPEED, false);
    _runTime = _duration.Value();
}

void AStraightMoveAction::InternalTickUpdate(float deltaTime) {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (!transform) {
        return;
    }
    const Vector3 position = Lerp(_start, _end, Progress(_runTime));
    if (IsInWorldSpace()) {
        transform->SetPosition(position);
    } else {
        transform->SetLocalPosition(position);
    }
    if (_rotateToTarget) {
        _lookAtHelper.TickUpdate(deltaTime, transform, _end, true);
    }
}

void MoveToAction::Initialize(const BindingList& bindings) {
    AStraightMoveAction::Initialize(bindings);
    InitializeFields(bindings, _target);
}

void MoveToAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_target.IsSelfOrChildOf(object)) {
        UpdateTargetPos();
    }
}

void MoveToAction::InternalTickUpdate(float deltaTime) {
    // Comes before the base tick so that the blend uses the target's position of this tick. As the
    // start stays fixed, the object still meets a moving target at full progress. When the target
    // has no transform, _end stays at the last place known.
    UpdateTargetPos();
    AStraightMoveAction::InternalTickUpdate(deltaTime);
}

void MoveToAction::UpdateTargetPos() {
    if (const Ref<Transform> target = _target.GetTransform()) {
        const Vector3 offset = _worldPosOffset.Value();
        // TransformPoint turns and scales the offset with the target. For an unscaled target at
        // (5, 0, 0) turned half round about the y axis, an offset of (1, 0, 0) gives (4, 0, 0)
        // instead of (6, 0, 0).
        _end = _transformWithTarget ? target->TransformPoint(offset) : target->Position() + offset;
    }
}

void MoveToPosAction::Initialize(const BindingList& bindings) {
    AStraightMoveAction::Initialize(bindings);
    InitializeFields(bindings, _target);
}

void MoveToPosAction::InternalPlay() {
    // The sum is taken in the space the move runs in, so when _worldSpace is off the offset counts
    // as a local one too.
    _end = _target.Value() + _worldPosOffset.Value();
    AStraightMoveAction::InternalPlay();
}

}  // namespace Tessark::Sequencer

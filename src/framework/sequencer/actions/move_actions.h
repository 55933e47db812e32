#pragma once

#include "engine/animation/curve.h"
#include "framework/sequencer/battle_stage.h"
#include "framework/sequencer/easing.h"
#include "framework/sequencer/look_at_helper.h"
#include "framework/sequencer/sequence_action.h"

// The actions that take an object from one place to another.
namespace Tessark::Sequencer {

/// A battle unit runs to a point near its target. The sequence's main phase ends when it arrives.
class RunUpAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;
    std::optional<float> GetOverrideSequenceDuration() const override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    void InternalExit() override;

    SERIALIZED(BoundSceneObject, _unitGo);
    SERIALIZED(BoundSceneObject, _targetGo);
    SERIALIZED(BoundVector3, _targetVec3);
    SERIALIZED(BoundFloat, _offsetFromTarget);
    SERIALIZED(BoundFloat, _speed);
    SERIALIZED(BoundBool, _lockYPos);

    InjectOptional<IStageUnits> _units{this};
    Weak<IStageUnit> _unit;
    LookAtHelper _lookAtHelper;
    Vector3 _start;
    Vector3 _end;
    float _runTime = 0.0f;
};

/// Moves an object along an arc to a point, or to an object that it follows.
class ArcMoveToAction : public ASequenceAction {
public:
    float Duration() const override { return _duration.Value(); }
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

protected:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    virtual void UpdateEndPosition();

    SERIALIZED(BoundFloat, _arcHeight);
    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundSceneObject, _targetSceneObject);
    SERIALIZED(BoundVector3, _targetPos);
    SERIALIZED(BoundFloat, _duration);
    SERIALIZED(Easing, _easing);
    SERIALIZED(BoundVector3, _worldPosOffset);
    SERIALIZED(bool, _useCurve);
    SERIALIZED(Curve, _heightCurve);
    SERIALIZED(bool, _rotateToTarget);
    SERIALIZED(bool, _2dRotate);
    SERIALIZED(float, _durationAdjustS);

    LookAtHelper _lookAtHelper;
    Vector3 _start;
    Vector3 _end;
    Vector3 _previous;
    float _flightTime = 0.0f;
    bool _hasTurned = false;
};

/// An arc move that ends where the shot meets its target's body.
class ProjectileAction final : public ArcMoveToAction {
private:
    void UpdateEndPosition() override;
};

/// A jump on the spot, from the ground. The object stays pinned to its landing point until the exit.
class AJumpAction : public ASequenceAction {
public:
    float Duration() const override { return _duration.Value(); }
    void Initialize(const BindingList& bindings) override;

protected:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    virtual bool IsIgnored() const { return false; }
    virtual float HeightAt(float progress) const = 0;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundFloat, _duration);
    SERIALIZED(BoundFloat, _height);
    SERIALIZED(Easing, _easing);

    InjectOptional<IStageEnvironment> _environment{this};
    Vector3 _start;
    /// 0 in a play that is skipped.
    float _runTime = 0.0f;
};

/// A hop up and down.
class JumpAction final : public AJumpAction {
private:
    bool IsIgnored() const override;
    float HeightAt(float progress) const override;
};

/// Rises, hangs for a share of the time, and falls.
class JumpHoldReleaseAction final : public AJumpAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    float HeightAt(float progress) const override;

    SERIALIZED(BoundFloat, _holdPercent);
};

/// A move along a straight line, at a steady speed.
class AStraightMoveAction : public ASequenceAction {
public:
    float Duration() const override { return _duration.Value(); }
    void Initialize(const BindingList& bindings) override;

protected:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    virtual bool IsInWorldSpace() const { return true; }

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundFloat, _duration);
    SERIALIZED(BoundVector3, _worldPosOffset);
    SERIALIZED(bool, _rotateToTarget, true);

    LookAtHelper _lookAtHelper;
    Vector3 _start;
    Vector3 _end;
    float _runTime = 0.0f;
};

/// Moves to another object, which it follows.
class MoveToAction final : public AStraightMoveAction {
public:
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalTickUpdate(float deltaTime) override;
    void UpdateTargetPos();

    SERIALIZED(BoundSceneObject, _target);
    SERIALIZED(bool, _transformWithTarget);
};

/// Moves to a fixed point.
class MoveToPosAction final : public AStraightMoveAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    bool IsInWorldSpace() const override { return _worldSpace; }

    SERIALIZED(BoundVector3, _target);
    SERIALIZED(bool, _worldSpace, true);
};

}  // namespace Tessark::Sequencer

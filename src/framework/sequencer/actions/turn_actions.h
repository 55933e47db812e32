#pragma once

#include "framework/sequencer/look_at_helper.h"
#include "framework/sequencer/sequence_action.h"

// The actions that turn an object.
namespace Tessark::Sequencer {

/// Keeps an object turning towards a point.
class ALookAtAction : public ASequenceAction {
public:
    enum class RotateBehavior { DefaultQuick, Instant, Manual };

    void Initialize(const BindingList& bindings) override;

protected:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    /// None while there is nothing to look at.
    virtual std::optional<Vector3> UpdateLookPoint() = 0;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundEnum, _optionalRotateBehavior);
    SERIALIZED(BoundFloat, _optionalRotateSpeed);
    SERIALIZED(bool, _2dRotate, true);
    SERIALIZED(bool, _rotateDuringExit, true);

    LookAtHelper _lookAtHelper;
    RotateBehavior _behavior = RotateBehavior::DefaultQuick;
};

/// Looks at another object, or at a bound point.
class LookAtAction final : public ALookAtAction {
public:
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    std::optional<Vector3> UpdateLookPoint() override;

    SERIALIZED(BoundSceneObject, _target);
    SERIALIZED(BoundVector3, _targetPos);

    Vector3 _lookPoint;
};

/// Looks at the main camera.
class LookAtCameraAction final : public ALookAtAction {
private:
    void InternalPlay() override;
    std::optional<Vector3> UpdateLookPoint() override;

    Weak<Transform> _camera;
};

/// Faces a point at once.
class LookAtPosAction final : public ATickableSequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundVector3, _target);
};

/// Spins an object, by degrees a second about each of its axes.
class RotateAction final : public ATickableSequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundVector3, _rotationSpeed);

    /// None in a play that is skipped.
    std::optional<Quaternion> _rotation;
};

/// Sets a rotation in Euler degrees, or eases towards it on every frame.
class SetRotationAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    void Step(float deltaTime);

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundVector3, _rotationRef);
    SERIALIZED(bool, _everyFrame);
    SERIALIZED(bool, _interpolate);
    SERIALIZED(float, _speed);

    Quaternion _current;
};

}  // namespace Tessark::Sequencer

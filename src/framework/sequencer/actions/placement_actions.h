#pragma once

#include "framework/sequencer/easing.h"
#include "framework/sequencer/sequence_action.h"

// The actions that place, size and switch an object.
namespace Tessark::Sequencer {

/// Gives one object another's position, rotation or scale.
class CopyTransformAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _copyFrom);
    SERIALIZED(BoundSceneObject, _copyTo);
    SERIALIZED(BoundVector3, _worldPosOffset);
    SERIALIZED(bool, _position);
    SERIALIZED(bool, _rotation);
    SERIALIZED(bool, _scale);
    SERIALIZED(bool, _everyFrame);
};

/// Puts an object at a point of the world.
class SetPositionAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundVector3, _positionRef);
    SERIALIZED(BoundVector3, _positionOffset);
    SERIALIZED(bool, _everyFrame);
};

/// Sets an object's local scale.
class SetScaleAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundVector3, _scaleRef);
    SERIALIZED(bool, _everyFrame);
};

/// Eases the local scale to a value, never past it.
class ScaleToAction final : public ASequenceAction {
public:
    float Duration() const override { return _duration.Value(); }
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundVector3, _targetScale);
    SERIALIZED(BoundFloat, _duration);
    SERIALIZED(Easing, _easing);

    Vector3 _startScale;
    float _runTime = 0.0f;
};

/// Stretches a beam of unit length between two points.
class StretchAction final : public ATickableSequenceAction {
public:
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    void UpdatePoints();

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundSceneObject, _from);
    SERIALIZED(BoundVector3, _fromPos);
    SERIALIZED(BoundSceneObject, _to);
    SERIALIZED(BoundVector3, _toPos);
    SERIALIZED(BoundFloat, _toPosOffset);
    SERIALIZED(BoundFloat, _width);

    Vector3 _fromPoint;
    Vector3 _toPoint;
};

/// Activates or deactivates an object.
class SetActiveAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(bool, _active);
};

}  // namespace Tessark::Sequencer

#pragma once

#include "framework/sequencer/sequence_action.h"

namespace Engine {
class Graphic;
class LineRenderer;
}  // namespace Engine

// The actions that drive particles, lines, colours and the speed of time.
namespace Tessark::Sequencer {

/// Plays a hit effect on the target, facing the source.
class ImpactAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalExit() override;

    SERIALIZED(BoundSceneObject, _vfxSceneObject);
    SERIALIZED(BoundSceneObject, _targetSceneObject);
    SERIALIZED(BoundSceneObject, _sourceSceneObject);
    SERIALIZED(BoundSceneObject, _particleCollisionPlane);
    SERIALIZED(BoundVector3, _sourcePos);
};

/// Plays an effect until the exit, or stops one.
class VfxAction final : public ASequenceAction {
public:
    enum class ActionType { Play, Stop };

    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalExit() override;

    SERIALIZED(BoundSceneObject, _vfxSceneObject);
    SERIALIZED(BoundSceneObject, _ownerSceneObject);
    SERIALIZED(ActionType, _actionType);
    SERIALIZED(BoundSceneObject, _particleCollisionPlane);
};

/// Keeps a line between a source and a target until the exit.
class LinePositionAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    void InternalExit() override;
    void UpdatePoints();

    SERIALIZED(BoundSceneObject, _lineRendererGo);
    SERIALIZED(BoundSceneObject, _source);
    SERIALIZED(BoundVector3, _sourcePos);
    SERIALIZED(BoundSceneObject, _target);
    SERIALIZED(BoundVector3, _targetPos);
    SERIALIZED(BoundVector3, _targetPosOffset);

    Weak<LineRenderer> _line;
    Vector3 _sourcePoint;
    Vector3 _targetPoint;
};

/// Blends a widget's colour to another.
class SetGraphicColorAction final : public ASequenceAction {
public:
    float Duration() const override { return _duration.Value(); }
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;

    SERIALIZED(BoundSceneObject, _graphicSceneObject);
    SERIALIZED(BoundColor, _color, Color::White());
    SERIALIZED(BoundFloat, _duration);

    Weak<Graphic> _graphic;
    Color _startColor;
    float _runTime = 0.0f;
};

/// Slows or speeds the game for a while. That while adds nothing to the sequence's length.
class TimeScaleAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalTickUpdate(float deltaTime) override;
    void InternalExit() override;

    SERIALIZED(BoundFloat, _timeScale);
    SERIALIZED(float, _duration);

    uint32_t _timeScaleId = 0;
};

}  // namespace Tessark::Sequencer

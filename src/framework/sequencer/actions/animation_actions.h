#pragma once

#include "framework/sequencer/battle_stage.h"
#include "framework/sequencer/sequence_action.h"

namespace Engine {
class Animator;
}  // namespace Engine

// The actions that drive an object's animator or clip.
namespace Tessark::Sequencer {

/// Changes an animator's speed until the exit.
class SetAnimationSpeedAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalExit() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundFloat, _animSpeed);
};

/// Sets a trigger. A unit that is dead or celebrating takes only the trigger for that.
class TriggerAnimationAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;
    bool TakesTrigger() const;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundString, _triggerName);

    InjectOptional<IStageUnits> _units{this};
};

/// Jumps to a state of the animator.
class PlayAnimatorStateAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundString, _animatorStateName);
};

/// Plays an object's default clip.
class PlayAnimationClipAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
};

/// Sets a parameter, and by default its opposite at the exit.
class AnimatorSetBool final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalExit() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundString, _boolParamName);
    SERIALIZED(bool, _value, true);
    SERIALIZED(bool, _resetOnExit, true);

    Weak<Animator> _animator;
    std::string _parameter;
};

/// Sets a parameter, which stays after the exit.
class AnimatorSetFloat final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundString, _floatParamName);
    SERIALIZED(BoundFloat, _value);
};

}  // namespace Tessark::Sequencer

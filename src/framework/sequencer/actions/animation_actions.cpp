/*
 * Drives an object's Animator or AnimationPlayer from a sequence. The actions look the component
 * up when they play and do nothing if it is missing. SetAnimationSpeedAction and AnimatorSetBool
 * also act at the exit to undo their change, while the others leave the object as they set it.
 */
#include "framework/sequencer/actions/animation_actions.h"

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(SetAnimationSpeedAction);
REGISTER_TYPE(TriggerAnimationAction);
REGISTER_TYPE(PlayAnimatorStateAction);
REGISTER_TYPE(PlayAnimationClipAction);
REGISTER_TYPE(AnimatorSetBool);
REGISTER_TYPE(AnimatorSetFloat);

void SetAnimationSpeedAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _animSpeed);
}

// Calls InternalExit and not Exit, so this resets the speed without ending the action.
void SetAnimationSpeedAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_sceneObject.IsSelfOrChildOf(object)) {
        InternalExit();
    }
}

void SetAnimationSpeedAction::InternalPlay() {
    if (const Ref<Animator> animator = _sceneObject.GetComponent<Animator>()) {
        animator->Speed = _animSpeed.Value();
    }
}

void SetAnimationSpeedAction::InternalExit() {
    if (const Ref<Animator> animator = _sceneObject.GetComponent<Animator>()) {
        // Back to 1, whatever the speed was before the play: an animator that ran at 1.5 also ends
        // at 1.
        animator->Speed = 1.0f;
    }
}

void TriggerAnimationAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _triggerName);
}

void TriggerAnimationAction::InternalPlay() {
    const Ref<Animator> animator = _sceneObject.GetComponent<Animator>();
    if (animator && TakesTrigger()) {
        animator->SetTrigger(_triggerName.Value());
    }
}

// Objects that belong to no stage unit take any trigger. Death is tested before celebration, so a
// dead unit refuses "celebration_battle" even if it is celebrating, and a living one that
// celebrates refuses "die".
bool TriggerAnimationAction::TakesTrigger() const {
    const Ref<IStageUnit> unit = _units ? _units->FindStageUnit(_sceneObject.Value()) : nullptr;
    if (!unit) {
        return true;
    }
    if (!unit->IsAlive() || unit->DeathTimePassed()) {
        return _triggerName.Value() == "die";
    }
    return !unit->IsCelebrating() || _triggerName.Value() == "celebration_battle";
}

void PlayAnimatorStateAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _animatorStateName);
}

void PlayAnimatorStateAction::InternalPlay() {
    const Ref<Animator> animator = _sceneObject.GetComponent<Animator>();
    // An empty state name makes the play do nothing.
    if (animator && !_animatorStateName.Value().empty()) {
        animator->Play(_animatorStateName.Value());
    }
}

void PlayAnimationClipAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject);
}

void PlayAnimationClipAction::InternalPlay() {
    if (const Ref<AnimationPlayer> player = _sceneObject.GetComponent<AnimationPlayer>()) {
        player->Play();
    }
}

void AnimatorSetBool::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _boolParamName);
}

// Forgetting the animator keeps the exit from writing to an object that is going away.
void AnimatorSetBool::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_sceneObject.IsSelfOrChildOf(object)) {
        _animator = nullptr;
    }
}

void AnimatorSetBool::InternalPlay() {
    _animator = _sceneObject.GetComponent<Animator>();
    // The name is copied so that the exit resets the same parameter, even if the binding gives
    // another name by then.
    _parameter = _boolParamName.Value();
    if (_animator) {
        _animator->SetBool(_parameter, _value);
    }
}

void AnimatorSetBool::InternalExit() {
    if (_animator && _resetOnExit) {
        // Writes the opposite of _value and not what was there before: a parameter that was
        // already true ends as false after a play that sets true.
        _animator->SetBool(_parameter, !_value);
    }
    _animator = nullptr;
}

void AnimatorSetFloat::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _floatParamName, _value);
}

void AnimatorSetFloat::InternalPlay() {
    if (const Ref<Animator> animator = _sceneObject.GetComponent<Animator>()) {
        animator->SetFloat(_floatParamName.Value(), _value.Value());
    }
}

}  // namespace Tessark::Sequencer

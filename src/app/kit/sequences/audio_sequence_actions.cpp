/*
 * Turns steps of a sequence into audio dispatches: play a bound clip group, play a unit's clip by
 * its id, or stop a group. Initialize ties the serialized fields to the sequence's bindings, and
 * InternalPlay reads them when the step runs; a step that finds no sound does nothing. The two
 * play actions remember what they may have to stop later.
 */
#include "app/kit/sequences/audio_sequence_actions.h"

#include "framework/audio/audio_actions.h"

namespace Taviolo {

using Audio::AudioClipGroup;
using Sequencer::BindingList;

REGISTER_TYPE(PlayAudioAction);
REGISTER_TYPE(PlayUnitAudioRefAction);
REGISTER_TYPE(StopAudioAction);

Ref<AudioClipGroup> BoundAudioClipGroup::Value() const {
    return IsBound() ? _bound->GetObject<AudioClipGroup>() : nullptr;
}

void PlayAudioAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _audioSourceSceneObject, _audioClipGroup);
}

void PlayAudioAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    // The object that goes may be a parent of the audio source, which takes the source with it.
    if (_audioSourceSceneObject.IsSelfOrChildOf(object)) {
        StopIfLooping();
    }
}

void PlayAudioAction::InternalPlay() {
    const Ref<AudioClipGroup> group = _audioClipGroup.Value();
    if (_audioSourceSceneObject.Value() && group) {
        // The old loop is stopped before _playingLoop is overwritten, or nothing would be left to
        // stop it by.
        StopIfLooping();
        _playingLoop = group->Loops() ? group : nullptr;
        _dispatch->Dispatch(DAudioEventPlayAction{group, _audioSourceSceneObject.GetTransform()});
    }
}

void PlayAudioAction::StopIfLooping() {
    // The exchange clears the field first, so an exit that follows an invalidation sends no second
    // stop.
    if (const Ref<AudioClipGroup> group = std::exchange(_playingLoop, nullptr)) {
        _dispatch->Dispatch(DAudioEventStopAction{group});
    }
}

void PlayUnitAudioRefAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _audioSourceSceneObject, _audioClipId);
}

void PlayUnitAudioRefAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_played && _audioSourceSceneObject.IsSelfOrChildOf(object)) {
        _dispatch->Dispatch(DAudioEventStopAction{std::exchange(_played, nullptr)});
    }
}

void PlayUnitAudioRefAction::InternalPlay() {
    if (const Ref<AudioClipGroup> group = ReferencedClip()) {
        // Kept whether or not the clip loops, since it must stop with the unit.
        _played = group;
        _dispatch->Dispatch(DAudioEventPlayAction{group, _audioSourceSceneObject.GetTransform()});
    }
}

Ref<AudioClipGroup> PlayUnitAudioRefAction::ReferencedClip() const {
    const auto sounds = _audioSourceSceneObject.GetComponent<Sequencer::UnitAudioRefComponent>();
    return sounds && !_audioClipId.Value().empty() ? sounds->GetReferencedClip(_audioClipId.Value())
                                                   : nullptr;
}

void StopAudioAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _audioClipGroup);
}

void StopAudioAction::InternalPlay() {
    if (const Ref<AudioClipGroup> group = _audioClipGroup.Value()) {
        _dispatch->Dispatch(DAudioEventStopAction{group});
    }
}

}  // namespace Taviolo

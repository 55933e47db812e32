#pragma once

#include "framework/audio/audio_clip_group.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/sequencer/sequence_action.h"

// Sounds, as steps of a sequence.
namespace Taviolo {

/// A sound from a slot; null when there is none.
class BoundAudioClipGroup : public Sequencer::ABoundField {
public:
    Ref<Audio::AudioClipGroup> Value() const;
};

/// Plays a sound at an object. A looping one stops with the sequence or the object; any other plays out.
/// Each stops only the sound that it played, and once: a stop fades out the newest sound of its group,
/// which after the first would be another object's.
class PlayAudioAction final : public Sequencer::ASequenceAction {
public:
    void Initialize(const Sequencer::BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    void InternalExit() override { StopIfLooping(); }
    void StopIfLooping();

    Inject<DispatchSystem> _dispatch{this};
    SERIALIZED(Sequencer::BoundSceneObject, _audioSourceSceneObject);
    SERIALIZED(BoundAudioClipGroup, _audioClipGroup);
    /// The looping sound that it played and has not stopped.
    Ref<Audio::AudioClipGroup> _playingLoop;
};

/// Plays one of a unit's own sounds, by its id. It stops only with the unit, and only the sound it played.
class PlayUnitAudioRefAction final : public Sequencer::ASequenceAction {
public:
    void Initialize(const Sequencer::BindingList& bindings) override;
    void InvalidateSceneObject(const Ref<SceneObject>& object) override;

private:
    void InternalPlay() override;
    Ref<Audio::AudioClipGroup> ReferencedClip() const;

    Inject<DispatchSystem> _dispatch{this};
    SERIALIZED(Sequencer::BoundSceneObject, _audioSourceSceneObject);
    SERIALIZED(Sequencer::BoundString, _audioClipId);
    /// The sound that it played and has not stopped.
    Ref<Audio::AudioClipGroup> _played;
};

class StopAudioAction final : public Sequencer::ASequenceAction {
public:
    void Initialize(const Sequencer::BindingList& bindings) override;

private:
    void InternalPlay() override;

    Inject<DispatchSystem> _dispatch{this};
    SERIALIZED(BoundAudioClipGroup, _audioClipGroup);
};

}  // namespace Taviolo

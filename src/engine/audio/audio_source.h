#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_bank.h"
#include "engine/scene/component.h"

namespace Engine {

enum class AudioRolloff { Logarithmic, Linear };

/// Plays one clip at a time. Its position moves in unscaled time, times the pitch. The settings may be
/// changed at any moment; a source that is disabled, or loses its clip, stops.
class AudioSource final : public Component {
public:
    /// Plays from the position set beforehand, otherwise from the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return _isPlaying && _clip; }

    const Ref<AudioClip>& Clip() const { return _clip; }
    /// Another clip stops the source.
    void SetClip(const Ref<AudioClip>& clip);

    /// The position in the clip.
    float TimeS() const { return _timeS; }
    void SetTimeS(float seconds);

    /// What reaches the left and the right speaker now, all settings and the mixer applied.
    VoiceBank::Voice Audible() const;

    SERIALIZED(float, Volume, 1);
    SERIALIZED(float, Pitch, 1);
    /// From -1 (left) to 1 (right).
    SERIALIZED(float, Pan, 0);
    SERIALIZED(bool, Loop, false);
    SERIALIZED(bool, PlayOnWake, false);
    SERIALIZED(AudioMixerGroup, OutputGroup);
    /// From 0, the most important, to 255.
    SERIALIZED(int, Priority, 128);

    /// From 0 (the same everywhere) to 1 (heard from where it stands, by the main camera).
    SERIALIZED(float, SpatialBlend, 0);
    /// In degrees; at 180 a placed sound comes from both sides alike.
    SERIALIZED(float, Spread, 0);
    SERIALIZED(AudioRolloff, Rolloff, AudioRolloff::Logarithmic);
    SERIALIZED(float, MinDistance, 1);
    SERIALIZED(float, MaxDistance, 500);

    /// Advances every source and hands the audible ones to the device; the frame loop calls it.
    static void StepAll();

private:
    void OnEnable() override;
    void OnDisable() override;

    void Advance(float seconds);
    float FalloffAt(float distance) const;

    SERIALIZED_OPTIONAL(Ref<AudioClip>, _clip);

    bool _isPlaying = false;
    bool _wasSought = false;
    float _timeS = 0;
    /// New with every start and seek, so that the device follows.
    uint64_t _voiceId = 0;
    uint64_t _advancedVoiceId = 0;
};

}  // namespace Engine

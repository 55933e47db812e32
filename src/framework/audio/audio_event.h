/*
 * Holds one audio source for its whole life and plays clip groups on it, one after another. The
 * audio system calls Play, then TickUpdate on every unpaused tick until IsPlaying turns false, and
 * Reset before the event goes back to its pool.
 */
#pragma once

#include "framework/audio/audio_clip_group.h"

namespace Tessark::Audio {

/// One sound on one pooled source: its delay, its fades, and its pitch under the time scale.
class AudioEvent final : public Object, public Loggable<LogCategory::Audio> {
public:
    enum class State { Stopped, Delay, FadeIn, Playing, FadeOut, FadeOutIntoBackupLoop };

    explicit AudioEvent(Ref<AudioSource> audioSource) : _audioSource(std::move(audioSource)) {}

    const Ref<AudioClipGroup>& Group() const { return _audioClipGroup; }
    // True in every state but Stopped, so an event that waits out its delay or fades out still
    // keeps its source.
    bool IsPlaying() const { return _state != State::Stopped; }
    // Leaves out the fade into a backup loop. A request for music that matches restarts an event
    // in a plain fade-out but lets a handover run on.
    bool IsFadingOut() const { return _state == State::FadeOut; }
    bool IsFadingOutIntoBackupLoop() const { return _state == State::FadeOutIntoBackupLoop; }

    void Play(const Ref<AudioClipGroup>& group, const Ref<Transform>& eventSourceTransform,
              const AudioMixerGroup& fallbackMixerGroup, bool useBackupLoopFadeIn);
    void TickUpdate();
    void StartFadeOut() { StartFadeOut(State::FadeOut); }
    /// Falls silent at once.
    void Reset();

    void SetFadeInCurve(const Curve& curve) { _fadeInCurve = curve; }
    void SetFadeOutCurve(const Curve& curve) { _fadeOutCurve = curve; }

private:
    void StartFadeInAndPlay();
    void StartFadeOut(State state);
    float FollowTimeScale();
    void FollowEventTransform();
    void TickPlaying(float deltaS);
    void TickFadeOut(float deltaS);

    Ref<AudioSource> _audioSource;
    Ref<Transform> _eventSourceTransform;
    Ref<AudioClipGroup> _audioClipGroup;
    Curve _fadeInCurve;
    Curve _fadeOutCurve;
    State _state = State::Stopped;
    float _timer = 0.0f;
    float _initialVolume = 1.0f;
    float _initialPitch = 1.0f;
    float _timeScale = 1.0f;
};

}  // namespace Tessark::Audio

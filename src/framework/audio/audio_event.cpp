/*
 * Plays one clip group on one audio source, as a state machine driven by `TickUpdate`. `Play` sets
 * up the source and enters the delay, the fade-in or plain playing; the ticks then lead on to a
 * fade-out and to `Stopped`. `_timer` is shared by all states and counts something else in each,
 * so it is set anew when the state changes. A stopped event keeps its group and clip until `Reset`
 * or the next `Play`.
 */
#include "framework/audio/audio_event.h"

#include "engine/scene/transform.h"
#include "framework/time/chronos.h"

namespace Tessark::Audio {

void AudioEvent::Play(const Ref<AudioClipGroup>& group, const Ref<Transform>& eventSourceTransform,
                      const AudioMixerGroup& fallbackMixerGroup, bool useBackupLoopFadeIn) {
    if (!group || !_audioSource) {
        LogError(!group ? "audioClipGroup was null" : "_audioSource was null");
        return;
    }
    _eventSourceTransform = eventSourceTransform;
    _audioClipGroup = group;
    group->SetupAudioSource(*_audioSource, fallbackMixerGroup);
    if (!_audioSource->Clip()) {
        LogError("No audio clip could be set for AudioClipGroup: {0}", group->Name());
        _state = State::Stopped;
        return;
    }

    // The pitch just drawn is the base for time scaling. Starting from a scale of 1 makes the
    // first tick apply any other scale that is in force.
    _initialPitch = _audioSource->Pitch;
    _timeScale = 1.0f;
    SetFadeInCurve(useBackupLoopFadeIn ? group->FadeInCurveFromBackupLoop() : group->FadeInCurve());
    SetFadeOutCurve(group->FadeOutCurve());
    FollowEventTransform();
    // During the delay the timer counts down; in the other states it counts up from zero.
    _timer = group->GetDelay();
    if (_timer > 0.0f) {
        _state = State::Delay;
    } else {
        StartFadeInAndPlay();
    }
}

void AudioEvent::TickUpdate() {
    if (_state == State::Stopped) {
        return;
    }
    if (_audioClipGroup && !_audioSource) {
        LogError("Audio source was null group was null. Clip group: {0}", _audioClipGroup->Name());
    }
    // A group and its clips go when their bundle is unloaded.
    if (!_audioClipGroup || !_audioSource || !_audioSource->Clip()) {
        // Without a group, source or clip there is nothing left to fade, so the event ends at
        // once.
        Reset();
        return;
    }

    const float deltaS = FollowTimeScale();
    FollowEventTransform();
    if (_state == State::Delay) {
        _timer -= deltaS;
        if (_timer < 0.0f) {
            StartFadeInAndPlay();
        }
    } else if (_state == State::FadeIn) {
        _timer += deltaS;
        _audioSource->Volume = _fadeInCurve.Evaluate(_timer) * _initialVolume;
        if (_timer > _fadeInCurve.Duration()) {
            _state = State::Playing;
            // From here the timer measures the time since the fade-in, which `TickPlaying` adds
            // back when it counts loops.
            _timer = 0.0f;
        }
    } else if (_state == State::Playing) {
        TickPlaying(deltaS);
    } else {
        TickFadeOut(deltaS);
    }
}

void AudioEvent::Reset() {
    _state = State::Stopped;
    _eventSourceTransform = nullptr;
    _audioClipGroup = nullptr;
    if (_audioSource) {
        _audioSource->SetClip(nullptr);
    }
}

void AudioEvent::StartFadeInAndPlay() {
    _timer = 0.0f;
    // The drawn volume has to be saved before the fade scales it. The fade's first value is set
    // before `Play`, so that the sound does not begin at full volume.
    _initialVolume = _audioSource->Volume;
    _state = _fadeInCurve.Duration() > 0.0f ? State::FadeIn : State::Playing;
    if (_state == State::FadeIn) {
        _audioSource->Volume = _fadeInCurve.Evaluate(0.0f) * _initialVolume;
    }
    if (!_audioSource->IsPlaying()) {
        _audioSource->Play();
    }
}

void AudioEvent::StartFadeOut(State state) {
    _state = state;
    _timer = 0.0f;
    // The fade starts from the volume of this moment: a sound that has only faded in to 0.4 goes
    // down from 0.4 and does not jump up first.
    _initialVolume = _audioSource ? _audioSource->Volume : 0.0f;
}

float AudioEvent::FollowTimeScale() {
    if (!_audioClipGroup->AffectedByTimeScale()) {
        return Chronos::UnscaledDeltaTimeS();
    }
    if (_timeScale != Chronos::TimeScale()) {
        _timeScale = Chronos::TimeScale();
        // Computed from the initial pitch, so changes do not add up: a pitch of 1.2 at scale 0.5
        // gives 0.6, and back at scale 1 it is 1.2 again.
        _audioSource->Pitch = _initialPitch * _timeScale;
    }
    return Chronos::DeltaTimeS();
}

void AudioEvent::FollowEventTransform() {
    // A source with no spatial blend sounds the same from everywhere, so it need not be moved.
    if (_eventSourceTransform && _audioSource->SpatialBlend > 0.0f) {
        _audioSource->GetTransform()->SetPosition(_eventSourceTransform->Position());
        _audioSource->GetTransform()->SetRotation(_eventSourceTransform->Rotation());
    }
}

void AudioEvent::TickPlaying(float deltaS) {
    const float clipLength = _audioSource->Clip()->Length();
    const float timeLeft = clipLength - _audioSource->TimeS();
    if (!_audioSource->Loop) {
        // The fade is started early enough to end with the clip: at normal pitch, a 10 s clip with
        // a 2 s fade-out begins it at 8 s.
        if (_fadeOutCurve.Duration() > 0.0f && timeLeft <= _fadeOutCurve.Duration()) {
            StartFadeOut();
        } else if (!_audioSource->IsPlaying()) {
            _state = State::Stopped;
        }
        return;
    }
    if (!_audioClipGroup->HasBackupLoop()) {
        return;
    }

    _timer += deltaS;
    // Counts finished passes. With a 10 s clip from its beginning at normal pitch, a 2 s fade-in
    // and `MaxLoopCount` 3, the result is 2 from 20 s on; a hand-over curve of 1.5 s then starts
    // at 28.5 s, near the end of the third pass.
    const int loops = Math::FloorToInt((_timer + _fadeInCurve.Duration()) / clipLength);
    const Curve& handOver = _audioClipGroup->FadeOutCurveToBackupLoop();
    if (loops == _audioClipGroup->MaxLoopCount() - 1 && timeLeft <= handOver.Duration()) {
        // `TickFadeOut` reads `_fadeOutCurve`, so the hand-over curve takes the place of the
        // group's usual one.
        SetFadeOutCurve(handOver);
        StartFadeOut(State::FadeOutIntoBackupLoop);
    }
}

void AudioEvent::TickFadeOut(float deltaS) {
    _timer += deltaS;
    if (_timer < _fadeOutCurve.Duration()) {
        _audioSource->Volume = _fadeOutCurve.Evaluate(_timer) * _initialVolume;
        return;
    }
    _state = State::Stopped;
    _audioSource->Stop();
}

}  // namespace Tessark::Audio

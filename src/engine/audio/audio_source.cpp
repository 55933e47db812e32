#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/core/app_static.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/scene/active_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

REGISTER_TYPE(AudioSource);

namespace {

constexpr float EVEN_SPREAD = 180;

const FrameStep AUDIO_STEP{FramePhase::Audio, &AudioSource::StepAll};

uint64_t NextVoiceId() {
    static uint64_t s_lastId = 0;
    return ++s_lastId;
}

/// A playing source, and where it came among them: the most important are heard, the earliest first.
struct Heard {
    int priority;
    size_t order;
    const AudioSource* source;
};

// Music plays through every frame of a screen that stands still, which allocates nothing: the lists are kept
// from frame to frame, and sorted in place.
AppStatic<std::vector<Heard>> s_heard;
AppStatic<std::vector<VoiceBank::Voice>> s_voices;

void PlayOn(AudioDevice& device) {
    std::vector<Heard>& heard = *s_heard;
    heard.clear();
    ActiveList<AudioSource>::ForEach([&](const AudioSource& source) {
        if (source.IsPlaying()) {
            heard.push_back({source.Priority, heard.size(), &source});
        }
    });
    std::ranges::sort(heard, {}, [](const Heard& each) { return std::pair{each.priority, each.order}; });
    heard.resize(std::min<size_t>(heard.size(), AudioDevice::REAL_VOICE_COUNT));

    std::vector<VoiceBank::Voice>& voices = *s_voices;
    voices.clear();
    for (const Heard& each : heard) {
        voices.push_back(each.source->Audible());
        voices.back().samples = each.source->Clip()->GetSamples();
    }
    device.Play(voices);
    // The samples stay the clips' own.
    voices.clear();
}

}  // namespace

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled()) {
        return;
    }
    if (!std::exchange(_wasSought, false)) {
        _timeS = 0;
    }
    _isPlaying = true;
    _voiceId = NextVoiceId();
}

void AudioSource::Stop() {
    _isPlaying = false;
    _wasSought = false;
    _timeS = 0;
}

void AudioSource::SetClip(const Ref<AudioClip>& clip) {
    if (clip != _clip) {
        Stop();
        _clip = clip;
    }
}

void AudioSource::SetTimeS(float seconds) {
    _timeS = _clip ? std::min(std::max(0.0f, seconds), _clip->Length()) : 0;
    _wasSought = true;
    _voiceId = NextVoiceId();
}

VoiceBank::Voice AudioSource::Audible() const {
    float gain = Math::Clamp01(Volume) * OutputGroup.Gain();
    float pan = Pan;
    if (const Ref<Camera> listener = SpatialBlend > 0 ? Camera::Main() : nullptr) {
        const Vector3 offset = GetTransform()->Position() - listener->GetTransform()->Position();
        const float side = Dot(offset.Normalized(), listener->GetTransform()->Right());
        gain *= Math::Lerp(1, FalloffAt(offset.Length()), SpatialBlend);
        pan = Math::Lerp(pan, side * (1 - Spread / EVEN_SPREAD), SpatialBlend);
    }
    return {.id = _voiceId,
            .startS = _timeS,
            .pitch = Pitch,
            .left = gain * Math::Clamp01(1 - pan),
            .right = gain * Math::Clamp01(1 + pan),
            .loops = Loop};
}

// A paused app is in the background: its sounds hold where they are, and the speakers fall silent until it
// comes back, when each goes on from where it stood.
void AudioSource::StepAll() {
    const bool isPaused = Application::IsPaused();
    if (!isPaused) {
        ActiveList<AudioSource>::ForEach([](AudioSource& source) { source.Advance(Time::UnscaledDeltaS()); });
    }
    if (AudioDevice* device = AudioDevice::Current()) {
        isPaused ? device->Play({}) : PlayOn(*device);
    }
}

void AudioSource::OnEnable() {
    ActiveList<AudioSource>::Add(this);
    if (PlayOnWake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    ActiveList<AudioSource>::Remove(this);
    Stop();
}

void AudioSource::Advance(float seconds) {
    // The frame's time passed before a sound that was started in it.
    if (!IsPlaying() || std::exchange(_advancedVoiceId, _voiceId) != _voiceId) {
        return;
    }
    _wasSought = false;
    _timeS += seconds * std::max(0.0f, Pitch);
    if (Loop) {
        _timeS = Math::Repeat(_timeS, _clip->Length());
    } else if (_timeS >= _clip->Length()) {
        Stop();
    }
}

float AudioSource::FalloffAt(float distance) const {
    if (distance <= MinDistance) {
        return 1;
    }
    if (Rolloff == AudioRolloff::Linear) {
        return 1 - Math::InverseLerp(MinDistance, MaxDistance, distance);
    }
    return Math::Clamp01(MinDistance / std::max(std::min(distance, MaxDistance), Math::EPSILON));
}

}  // namespace Engine

#include "framework/audio/audio_clip_group.h"

#include "engine/core/lists.h"
#include "engine/core/random.h"

namespace Tessark::Audio {

REGISTER_TYPE(AudioClipGroup);

void AudioClipGroup::SetupAudioSource(AudioSource& source, const AudioMixerGroup& fallbackMixerGroup) {
    Random& random = Random::Shared();
    source.Volume = random.Range(_params.VolumeMin, _params.VolumeMax);
    source.Pitch = random.Range(_params.PitchMin, _params.PitchMax);
    source.Pan = random.Range(_params.PanMin, _params.PanMax);
    source.OutputGroup = _params.MixerGroup ? _params.MixerGroup : fallbackMixerGroup;
    source.Priority = _params.Priority;
    source.SpatialBlend = _params.SpatialBlend;
    source.Loop = _params.Loop;
    source.Spread = static_cast<float>(_params.Spread);
    source.Rolloff = _params.VolumeRolloff;
    source.MinDistance = _params.MinDistance;
    source.MaxDistance = _params.MaxDistance;

    source.SetClip(GetAudioClip());
    if (!source.Clip()) {
        LogError("Null audio clip");
        return;
    }
    source.SetTimeS(GetStartTime(source.Clip()->Length()));
}

float AudioClipGroup::GetDelay() const {
    return Random::Shared().Range(_params.DelayMin, _params.DelayMax);
}

Ref<AudioClip> AudioClipGroup::GetAudioClip() {
    switch (_type) {
        case GroupType::Sequence:
            return GetNextClipInSequence();
        case GroupType::Random:
            return GetRandomClip();
    }
    LogWarning("Unsupported AudioClipGroup type {0}", _type);
    return nullptr;
}

Ref<AudioClip> AudioClipGroup::GetNextClipInSequence() {
    if (_clips.empty()) {
        return nullptr;
    }
    return At(_clips, std::exchange(_sequenceIndex, (_sequenceIndex + 1) % _clips.size())).AudioClip;
}

Ref<AudioClip> AudioClipGroup::GetRandomClip() {
    const int repeatLimit = GetRepeatLimit();
    const int index = DrawClipIndex();
    if (!IsValidIndex(_clips, index)) {
        return nullptr;
    }
    _randomRepeatLimitedIndices.push_back(index);
    if (std::ssize(_randomRepeatLimitedIndices) >= repeatLimit) {
        _randomRepeatLimitedIndices.pop_front();
    }
    return _clips[index].AudioClip;
}

int AudioClipGroup::GetRepeatLimit() const {
    const int limit = std::min(_randomRepeatLimit, static_cast<int>(_clips.size()) - 1);
    if (limit < 0) {
        LogError("Invalid repeat limit for AudioClipGroup {0} . randomRepeatLimit={1} clipCount = {2}",
                 Name(), _randomRepeatLimit, _clips.size());
    }
    return std::max(limit, 0);
}

int AudioClipGroup::DrawClipIndex() const {
    const auto weightOf = [this](int index) {
        return Lists::Contains(_randomRepeatLimitedIndices, index) ? 0.0f : _clips[index].Weight;
    };
    float totalWeight = 0.0f;
    for (int index = 0; index < std::ssize(_clips); ++index) {
        totalWeight += weightOf(index);
    }

    int chosen = 0;
    float remaining = Random::Shared().Range(0.0f, totalWeight);
    for (int index = 0; index < std::ssize(_clips) && remaining >= 0.0f; ++index) {
        if (weightOf(index) > 0.0f) {
            chosen = index;
            remaining -= weightOf(index);
        }
    }
    return chosen;
}

float AudioClipGroup::GetStartTime(float clipLength) const {
    if (_startTimeType == StartTimeType::Random) {
        return Random::Shared().Range(0.0f, clipLength);
    }
    if (_startTimeType == StartTimeType::RandomSelection && !_startTimeSeconds.empty()) {
        return _startTimeSeconds[Random::Shared().Index(_startTimeSeconds.size())];
    }
    return 0.0f;
}

}  // namespace Tessark::Audio

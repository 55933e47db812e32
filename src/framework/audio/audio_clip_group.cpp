/*
 * Picks a clip from a group and sets up an audio source with randomly drawn settings to play it.
 * `SetupAudioSource` is the entry: it refreshes the repeat limit, draws the settings, then takes a
 * clip in sequence or by weight. The sequence position and the list of recent clips live in the
 * group, so all sources that play it share them.
 */
#include "framework/audio/audio_clip_group.h"

#include "engine/core/lists.h"
#include "engine/core/random.h"

namespace Tessark::Audio {

REGISTER_TYPE(AudioClipGroup);

void AudioClipGroup::SetupAudioSource(AudioSource& source, const AudioMixerGroup& fallbackMixerGroup) {
    Refresh();
    Random& random = Dice();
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

    // The clip comes before the start time, which may be drawn from the clip's length.
    source.SetClip(GetAudioClip());
    if (!source.Clip()) {
        LogError("Null audio clip");
        return;
    }
    source.SetTimeS(GetStartTime(source.Clip()->Length()));
}

// Drawn anew at each call, so a caller has to keep the value that it waits for.
float AudioClipGroup::GetDelay() const {
    return Dice().Range(_params.DelayMin, _params.DelayMax);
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
    // Returns the clip at the old index while moving on, with wrap-around: three clips play as 0,
    // 1, 2, 0.
    return At(_clips, std::exchange(_sequenceIndex, (_sequenceIndex + 1) % _clips.size())).AudioClip;
}

Ref<AudioClip> AudioClipGroup::GetRandomClip() {
    const int index = DrawClipIndex();
    if (!IsValidIndex(_clips, index)) {
        return nullptr;
    }
    if (_runtimeRandomRepeatLimit <= 0) {
        return _clips[index].AudioClip;
    }
    // The list keeps one index fewer than the limit. With a limit of 3, the third draw makes the
    // list three long and the oldest is dropped, so the last two clips stay held back.
    _randomRepeatLimitedIndices.push_back(index);
    if (std::ssize(_randomRepeatLimitedIndices) >= _runtimeRandomRepeatLimit) {
        _randomRepeatLimitedIndices.pop_front();
    }
    return _clips[index].AudioClip;
}

void AudioClipGroup::Refresh() {
    // The cap leaves clips to draw from: five clips with a limit of 10 get 4, which holds back
    // three and leaves two. An empty group gives -1, which is reported and becomes 0.
    _runtimeRandomRepeatLimit = std::min(_randomRepeatLimit, static_cast<int>(_clips.size()) - 1);
    if (_runtimeRandomRepeatLimit < 0) {
        LogError("Invalid repeat limit for AudioClipGroup {0} . randomRepeatLimit={1} clipCount = {2}",
                 Name(), _randomRepeatLimit, _clips.size());
        _runtimeRandomRepeatLimit = 0;
    }
}

// Draws by weight among the clips not held back. With weights 1 and 3 the total is 4; a draw of
// 2.5 leaves 1.5 after the first clip and falls below zero at the second, so index 1 is returned.
int AudioClipGroup::DrawClipIndex() const {
    const auto isHeldBack = [this](int index) { return Lists::Contains(_randomRepeatLimitedIndices, index); };
    float totalWeight = 0.0f;
    for (int index = 0; index < std::ssize(_clips); ++index) {
        totalWeight += isHeldBack(index) ? 0.0f : _clips[index].Weight;
    }
    // An empty group ends here too; its 0 is no valid index, and `GetRandomClip` turns it into
    // null.
    if (totalWeight <= 0.0f) {
        return 0;
    }

    float remaining = Dice().Range(0.0f, totalWeight);
    int lastCandidate = -1;
    for (int index = 0; index < std::ssize(_clips); ++index) {
        if (isHeldBack(index)) {
            continue;
        }
        lastCandidate = index;
        remaining -= _clips[index].Weight;
        if (remaining <= 0.0f) {
            return index;
        }
    }
    // Rounding may leave a sliver of the draw over; it belongs to the last clip that could be drawn.
    return lastCandidate;
}

// A random selection without any listed times starts at the beginning.
float AudioClipGroup::GetStartTime(float clipLength) const {
    if (_startTimeType == StartTimeType::Random) {
        return Dice().Range(0.0f, clipLength);
    }
    if (_startTimeType == StartTimeType::RandomSelection && !_startTimeSeconds.empty()) {
        return _startTimeSeconds[Dice().Index(_startTimeSeconds.size())];
    }
    return 0.0f;
}

Random& AudioClipGroup::Dice() const {
    // Made at the first draw and then kept, so that later draws continue the same series.
    if (!_dice) {
        _dice = Random::For(Random::Name().Add("AudioClipGroup").Add(Name()));
    }
    return *_dice;
}

}  // namespace Tessark::Audio

/*
 * Works out the volume factor of named groups. Each mixer enters a shared list of weak references
 * on construction, and AudioMixerGroup::Gain asks them from the newest back until one knows the
 * group. GainOf computes the factor afresh at each call from the state that SetFloat and
 * TransitionTo leave behind.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/core/app_static.h"
#include "engine/core/scalar.h"
#include "engine/core/strings.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(AudioMixer);

namespace {

constexpr float DECIBELS_PER_DECADE = 20;

AppStatic<std::vector<Weak<AudioMixer>>> s_mixers;

float ToGain(float decibels) {
    // -20 dB gives 0.1 and 0 dB gives 1. The floor of -80 dB gives exactly 0 instead of 0.0001.
    return decibels <= AudioMixer::SILENT_DB ? 0 : std::pow(10.0f, decibels / DECIBELS_PER_DECADE);
}

float LevelOf(const AudioMixer::Levels& levels, std::string_view group) {
    const auto found = levels.ByGroup.find(group);
    return found != levels.ByGroup.end() ? found->second : 0;
}

}  // namespace

float AudioMixerGroup::Gain() const {
    for (const Weak<AudioMixer>& mixer : std::views::reverse(*s_mixers)) {
        if (const std::optional<float> gain = mixer ? mixer->GainOf(Name) : std::nullopt) {
            return *gain;
        }
    }
    return 1;
}

bool ParseValue(std::string_view text, AudioMixerGroup& group) {
    group.Name = text;
    return true;
}

bool ParseValue(std::string_view text, AudioMixer::Levels& levels) {
    levels = {};
    for (const std::string& word : Strings::Split(text, ' ', Strings::EmptyPieces::Drop)) {
        const std::vector<std::string> parts = Strings::Split(word, ':');
        if (parts.size() != 2 || !ParseValue(parts[1], levels.ByGroup[parts[0]])) {
            return false;
        }
    }
    return true;
}

AudioMixer::AudioMixer() {
    std::erase(*s_mixers, nullptr);
    s_mixers->emplace_back(this);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto group = std::ranges::find(Groups, parameter, &Group::Parameter);
    if (group == Groups.end()) {
        return false;
    }
    // Kept under the group's name, not the parameter's, because GainOf looks levels up by group.
    _parameterLevels.ByGroup[group->Name] = decibels;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto group = std::ranges::find(Groups, parameter, &Group::Parameter);
    return group != Groups.end() ? std::optional(LevelOf(_parameterLevels, group->Name)) : std::nullopt;
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
    const auto found = std::ranges::find(Snapshots, snapshot, &Snapshot::Name);
    if (found == Snapshots.end()) {
        return false;
    }
    for (const Group& group : Groups) {
        // The gain of this moment, even in the middle of another glide, becomes the starting
        // point. It must be read before the snapshot and the times below change.
        _gainsBeforeTransition.insert_or_assign(group.Name, SnapshotGainOf(group));
    }
    _snapshot = static_cast<size_t>(found - Snapshots.begin());
    _transitionStartS = Time::RealtimeS();
    _transitionS = seconds;
    return true;
}

std::optional<float> AudioMixer::GainOf(std::string_view name) const {
    std::optional<float> gain;
    // One backward pass climbs the tree, since parents are listed before their children: a Music
    // at 0.1 under a Master at 0.5 gives 0.05. Without a match the result stays empty.
    for (const Group& group : std::views::reverse(Groups)) {
        if (group.Name == name) {
            const float own = ToGain(group.Volume) * ToGain(LevelOf(_parameterLevels, name));
            gain = gain.value_or(1) * own * SnapshotGainOf(group);
            name = group.Parent;
        }
    }
    return gain;
}

float AudioMixer::SnapshotGainOf(const Group& group) const {
    if (!IsValidIndex(Snapshots, _snapshot)) {
        return 1;
    }
    const float goal = ToGain(LevelOf(Snapshots[_snapshot].Levels, group.Name));
    const auto before = _gainsBeforeTransition.find(group.Name);
    // A duration of zero jumps to the goal and never reaches the division below. Before the first
    // transition there is no earlier gain, so the snapshot applies at once.
    if (_transitionS <= 0 || before == _gainsBeforeTransition.end()) {
        return goal;
    }
    const auto elapsedS = static_cast<float>(Time::RealtimeS() - _transitionStartS);
    // The glide runs between factors, not decibels: halfway from 1 to 0 it stands at 0.5.
    return Math::Lerp(before->second, goal, elapsedS / _transitionS);
}

}  // namespace Engine

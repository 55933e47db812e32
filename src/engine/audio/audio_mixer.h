#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/serialized.h"

namespace Engine {

/// Names a group of whichever loaded mixer has it. An empty one tests false and plays at full volume.
struct AudioMixerGroup {
    std::string Name;

    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const AudioMixerGroup&) const = default;

    /// The factor that the group and those above it apply now.
    float Gain() const;
};

bool ParseValue(std::string_view text, AudioMixerGroup& group);

/// A tree of volume groups. A group's level, in decibels, is its own volume, plus its exposed parameter, plus
/// what the current snapshot gives it. The first snapshot holds until another is asked for.
class AudioMixer final : public Asset {
public:
    /// At this level and below a group is silent.
    static constexpr float SILENT_DB = -80;

    struct Group {
        SERIALIZED(std::string, Name);
        /// A group listed before this one.
        SERIALIZED(std::string, Parent);
        SERIALIZED(float, Volume, 0);
        SERIALIZED(std::string, Parameter);
    };

    /// Decibels by group, written "Music:-12 Sfx:-80".
    struct Levels {
        std::map<std::string, float, std::less<>> ByGroup;
    };

    struct Snapshot {
        SERIALIZED(std::string, Name);
        SERIALIZED(AudioMixer::Levels, Levels);
    };

    AudioMixer();

    /// False when no group exposes the parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    /// Glides to the snapshot in unscaled time. False, changing nothing, when there is none of that name.
    bool TransitionTo(std::string_view snapshot, float seconds);

    /// Nothing when the mixer has no such group.
    std::optional<float> GainOf(std::string_view group) const;

    SERIALIZED(std::vector<Group>, Groups);
    SERIALIZED(std::vector<Snapshot>, Snapshots);

private:
    float SnapshotGainOf(const Group& group) const;

    Levels _parameterLevels;
    size_t _snapshot = 0;
    std::map<std::string, float, std::less<>> _gainsBeforeTransition;
    double _transitionStartS = 0;
    float _transitionS = 0;
};

bool ParseValue(std::string_view text, AudioMixer::Levels& levels);

}  // namespace Engine

#pragma once

#include <string>

#include "framework/tessark.h"

namespace Engine {
class Transform;
}

namespace Tessark {

namespace Audio {
class AudioClipGroup;
}

/// Plays an effect, at the transform's place if one is given.
struct DAudioEventPlayAction {
    Ref<Audio::AudioClipGroup> AudioClipGroup{};
    Ref<Transform> EventSourceTransform{};
};

/// Fades out the newest effect of the group.
struct DAudioEventStopAction {
    Ref<Audio::AudioClipGroup> AudioClipGroup{};
};

/// Plays music, and fades out all other music.
struct DAudioMusicEventPlayAction {
    Ref<Audio::AudioClipGroup> AudioClipGroup{};
};

struct DAudioMusicEventStopAction {};

/// The switches for music and effects have changed.
struct DAudioSettingsChangedAction {};

/// Moves the mixer to a snapshot, over that many seconds.
struct DAudioSnapshotAction {
    std::string SnapshotName{};
    float TransitionDuration = 0.0f;
};

}  // namespace Tessark

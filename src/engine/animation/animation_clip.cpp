/*
 * Works out how long a clip is, maps played time into it and picks the events that fall due, while
 * posing is left to a new Pose for each Sample.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/pose.h"
#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(AnimationClip);

float AnimationClip::Length() const {
    if (_length > 0) {
        return _length;
    }
    float length = 0;
    for (const Track& track : Tracks) {
        length = std::max(length, track.Keys.Duration());
    }
    for (const AnimationEvent& event : Events) {
        length = std::max(length, event.Time);
    }
    return length;
}

float AnimationClip::TimeAfter(double playedS) const {
    const double length = Length();
    // A looping clip wraps, so 5 s into a clip of 2 s gives 1; any other holds at its end.
    return static_cast<float>(Loop && length > 0 ? std::fmod(playedS, length) : std::min(playedS, length));
}

void AnimationClip::Sample(const Ref<SceneObject>& root, float seconds) const {
    Pose pose(root);
    pose.Add(this, seconds);
    pose.Apply();
}

void AnimationClip::FireEvents(const Ref<SceneObject>& root, double fromS, double toS) const {
    for (const AnimationEvent& event : Events) {
        double dueS = event.Time;
        if (const double length = Length(); Loop && length > 0 && dueS < fromS) {
            // Moves the event to its first pass at or after `fromS`: with length 2, time 0.5 and
            // `fromS` 4.2, 3.7 / 2 rounds up to 2 passes, so it is due at 4.5.
            dueS += std::ceil((fromS - dueS) / length) * length;
        }
        if (dueS >= fromS && dueS < toS) {
            event.Fire(root);
        }
    }
}

}  // namespace Engine

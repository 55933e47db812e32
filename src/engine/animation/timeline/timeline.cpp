/*
 * Works out how long a timeline lasts, afresh at each call.
 */
#include "engine/animation/timeline/timeline.h"

#include <algorithm>

namespace Engine {

REGISTER_TYPE(Timeline);
REGISTER_TYPE(TimelineTrack);

float Timeline::Duration() const {
    if (_duration > 0) {
        return _duration;
    }
    // Clips that end at 2 and 5 and a signal at 6 give 6; with neither, the result is 0.
    float duration = 0;
    for (const Ref<TimelineTrack>& track : Tracks) {
        for (const Ref<TimelineClip>& clip : track->Clips) {
            duration = std::max(duration, clip->End());
        }
    }
    for (const AnimationEvent& signal : Signals) {
        duration = std::max(duration, signal.Time);
    }
    return duration;
}

}  // namespace Engine

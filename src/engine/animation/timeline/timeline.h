#pragma once

#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/timeline/timeline_track.h"

namespace Engine {

/// Tracks of clips, and signals to the director's object, for a `TimelineDirector` to play.
class Timeline final : public Asset {
public:
    /// As authored, otherwise up to the end of the last clip or signal.
    float Duration() const;

    SERIALIZED_OPTIONAL(std::vector<Ref<TimelineTrack>>, Tracks);
    SERIALIZED(std::vector<AnimationEvent>, Signals);

private:
    SERIALIZED(float, _duration, 0);
};

}  // namespace Engine

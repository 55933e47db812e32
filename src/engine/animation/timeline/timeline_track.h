#pragma once

#include <string>
#include <vector>

#include "engine/animation/timeline/timeline_clip.h"

namespace Engine {

/// A row of clips that act on one bound object: an output of its timeline. Its name is the output's name.
/// Subclasses tell code what to bind it to.
class TimelineTrack : public Asset {
public:
    /// Runs at every evaluation, before the clips.
    virtual void OnEvaluate([[maybe_unused]] const Ref<Object>& binding,
                            [[maybe_unused]] bool hasActiveClip) const {}

    /// Binds the track unless code does: an object as `FindAnimated` finds it from the director's, or "." for
    /// that object itself.
    SERIALIZED(std::string, Target);
    SERIALIZED_OPTIONAL(std::vector<Ref<TimelineClip>>, Clips);
};

}  // namespace Engine

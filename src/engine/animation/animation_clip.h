#pragma once

#include <string>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/curve.h"

namespace Engine {

/// Keyframed properties of an object and of those below it, and events. Tracks whose object or property is
/// missing are passed over, so one clip can serve models that differ.
class AnimationClip final : public Asset {
public:
    struct Track {
        /// As `FindAnimated` finds it.
        SERIALIZED(std::string, Target);
        SERIALIZED(AnimatedProperty, Property);
        SERIALIZED(Curve, Keys);
        /// The keys are added to the value that the object had before it was animated; scales are multiplied.
        SERIALIZED(bool, Relative, false);
    };

    /// As authored, otherwise up to the last key or event.
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }

    /// Where in the clip one stands after playing for `playedS`.
    float TimeAfter(double playedS) const;

    /// Poses `root` as at `seconds`. Relative tracks add to what they find, so each call adds anew.
    void Sample(const Ref<SceneObject>& root, float seconds) const;

    /// Fires the events from `fromS` up to, but without, `toS`, both counted over all loops.
    void FireEvents(const Ref<SceneObject>& root, double fromS, double toS) const;

    SERIALIZED(bool, Loop, false);
    /// The poses a second that the clip's art needs, as a slow idle that would look no different at every
    /// frame: its time runs on at every frame, but it poses its object only on the ticks of `Time::IsTickOf`
    /// at that rate, so that the frames between change nothing and are not drawn again. 0 poses at every
    /// frame.
    SERIALIZED(float, PosesASecond, 0);
    SERIALIZED(std::vector<Track>, Tracks);
    SERIALIZED(std::vector<AnimationEvent>, Events);

private:
    SERIALIZED(float, _length, 0);
};

}  // namespace Engine

#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/timeline/timeline_track.h"

namespace Engine {

/// Plays an animation clip on the bound object, and leaves it in the last pose.
class Animate final : public TimelineClip {
public:
    Ref<TimelineBehaviour> CreateBehaviour() const override;
    bool HoldsItsEnd() const override { return true; }

    SERIALIZED(Ref<AnimationClip>, Clip);

private:
    float DefaultDuration() const override { return Clip ? Clip->Length() : 0; }
};

/// Keeps the bound object active during its clips, and inactive at all other times.
class ActivationTrack final : public TimelineTrack {
public:
    void OnEvaluate(const Ref<Object>& binding, bool hasActiveClip) const override;
};

/// A clip that only marks a stretch of time, as on an `ActivationTrack`.
class Span final : public TimelineClip {
public:
    Ref<TimelineBehaviour> CreateBehaviour() const override;
};

/// Holds `Shot`s, and is bound to a `CameraBrain`; unbound, it uses the main camera's.
class CameraTrack final : public TimelineTrack {};

/// Makes a virtual camera live whatever its priority.
class Shot final : public TimelineClip {
public:
    Ref<TimelineBehaviour> CreateBehaviour() const override;

    /// The virtual camera's object, as `FindAnimated` finds it from the director's.
    SERIALIZED(std::string, Camera);
    /// Seconds to glide over from the view before; 0 cuts.
    SERIALIZED(float, Blend, 0);
};

}  // namespace Engine

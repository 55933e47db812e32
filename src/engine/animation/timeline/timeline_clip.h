#pragma once

#include "engine/assets/asset.h"
#include "engine/core/serialized.h"

namespace Engine {

class TimelineDirector;

/// What a behaviour is told of the moment.
struct TimelineFrame {
    Ref<TimelineDirector> Director;
    /// What the track is bound to, usually a scene object; null when unbound.
    Ref<Object> Binding;
    /// Seconds into the clip, now and at its evaluation before.
    float Time = 0;
    float PreviousTime = 0;
    /// The timeline got here by playing, not by a jump.
    bool IsContinuous = true;
};

/// Plays one clip for one director. It is made at the first evaluation and kept from run to run.
class TimelineBehaviour : public Object {
public:
    /// At every evaluation while the clip is active; also once for a clip that one frame has stepped over.
    virtual void OnFrame([[maybe_unused]] const TimelineFrame& frame) {}
    /// The clip has stopped being active, or the timeline has stopped within it.
    virtual void OnClipEnd([[maybe_unused]] const TimelineFrame& frame) {}
    /// The timeline has stopped: at its end, by `Stop`, or by being disabled.
    virtual void OnTimelineStop() {}
};

/// A stretch of a track. A custom clip is a registered subclass that makes its own behaviour.
class TimelineClip : public Asset {
public:
    virtual Ref<TimelineBehaviour> CreateBehaviour() const = 0;

    /// As authored, otherwise `DefaultDuration`.
    float Duration() const { return _duration > 0 ? _duration : DefaultDuration(); }
    void SetDuration(float seconds) { _duration = seconds; }
    float End() const { return Start + Duration(); }

    /// True for a clip whose last frame must show however the timeline gets past its end.
    virtual bool HoldsItsEnd() const { return false; }

    SERIALIZED(float, Start, 0);

protected:
    virtual float DefaultDuration() const { return 1; }

private:
    SERIALIZED(float, _duration, 0);
};

}  // namespace Engine

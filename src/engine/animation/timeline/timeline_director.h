#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/animation/timeline/timeline.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Engine {

struct FrameStep;

/// Plays a timeline on the objects bound to its tracks. To step it by hand, set `Clock` to `Manual`, then
/// call `SetTimeS` and `Evaluate`; a step of more than a frame's worth is a jump, which skips the signals on
/// its way. Disabling the director stops it.
class TimelineDirector final : public Component {
public:
    /// At the end: stop, with the time left at the duration; go on showing the last frame; or begin again.
    enum class WrapMode { None, Hold, Loop };
    enum class ClockKind { Scaled, Unscaled, Manual };

    const Ref<Timeline>& GetTimeline() const { return _timeline; }
    /// Another timeline stops the one that is running.
    void SetTimeline(const Ref<Timeline>& timeline);

    /// The tracks, in order; none without a timeline.
    std::vector<Ref<TimelineTrack>> Outputs() const;
    /// What code has bound the track to, otherwise its target, otherwise null.
    Ref<Object> GetBinding(const Ref<TimelineTrack>& track) const;
    void SetBinding(const Ref<TimelineTrack>& track, const Ref<Object>& binding);

    /// Plays from the current time, or from the beginning when that is the end.
    void Play();
    void Play(const Ref<Timeline>& timeline, WrapMode wrap);
    void Pause() { _isPlaying = false; }
    void Resume();
    /// Also goes back to time 0.
    void Stop();
    /// Stays true while it holds its last frame.
    bool IsPlaying() const { return _isPlaying; }

    float TimeS() const { return _timeS; }
    /// Shows at the next evaluation.
    void SetTimeS(float seconds);
    float Duration() const;

    /// Shows the timeline at the current time, playing or not.
    void Evaluate();

    Event<> Played;
    Event<> Stopped;

    SERIALIZED(WrapMode, Wrap, WrapMode::None);
    SERIALIZED(ClockKind, Clock, ClockKind::Scaled);
    /// Plays whenever it is enabled.
    SERIALIZED(bool, PlayOnWake, false);

private:
    struct RunningClip {
        Ref<TimelineClip> clip;
        Ref<TimelineBehaviour> behaviour;
        bool isActive = false;
        float time = 0;
    };

    struct RunningTrack {
        Ref<TimelineTrack> track;
        std::vector<RunningClip> clips;
        /// Whether the track's target was found missing, and said so, in this timeline.
        bool isUnbound = false;
    };

    /// One evaluation's way along the timeline.
    struct Stride {
        /// Negative at the first evaluation of a run.
        float fromS = 0;
        float toS = 0;
        bool isContinuous = true;
        bool isAtEnd = false;

        bool IsWithin(const TimelineClip& clip) const;
        bool Passes(float seconds) const { return fromS < seconds && seconds <= toS; }
    };

    /// Shared, so that an evaluation survives a change of timeline from within.
    using RunningTracks = std::shared_ptr<std::vector<RunningTrack>>;

    void OnEnable() override;
    void OnDisable() override;

    void Advance();
    void Show(bool isPlayedThrough);
    void ShowTrack(RunningTrack& running, const Stride& stride);
    void EndRun();
    RunningTracks Tracks();

    static constexpr float BEFORE_START = -1;
    static const FrameStep STEP;

    SERIALIZED_OPTIONAL(Ref<Timeline>, _timeline);

    std::unordered_map<Ref<TimelineTrack>, Weak<Object>> _bindings;
    RunningTracks _tracks;
    float _timeS = 0;
    float _shownS = BEFORE_START;
    bool _isPlaying = false;
    /// From playing or evaluating until stopping.
    bool _isInRun = false;
    /// Counts the stops, so that an evaluation notices one that it has caused.
    int _run = 0;
};

}  // namespace Engine

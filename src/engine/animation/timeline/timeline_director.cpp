/*
 * Moves a timeline's time forward and shows it on the bound objects. In the animation phase,
 * Advance moves `_timeS` and calls Show, which treats the way from `_shownS` to `_timeS` as one
 * stride and passes it to the tracks, then to the signals. EndRun closes the clips that are still
 * active. Behaviours and listeners may stop the director or change its timeline from within these
 * calls, so the loops compare `_run` with its value at the start and hold their own reference to
 * the tracks.
 */
#include "engine/animation/timeline/timeline_director.h"

#include <algorithm>

#include "engine/animation/animated_property.h"
#include "engine/core/log.h"
#include "engine/scene/active_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(TimelineDirector);

const FrameStep TimelineDirector::STEP{
    FramePhase::Animation, [] { ActiveList<TimelineDirector>::ForEach(&TimelineDirector::Advance); }};

bool TimelineDirector::Stride::IsWithin(const TimelineClip& clip) const {
    // The end is exclusive, so that of two adjoining clips only the later is active at the border.
    // A clip that ends with the timeline still counts on the last frame; the epsilon absorbs
    // rounding in its end time.
    return toS >= clip.Start && (toS < clip.End() || (isAtEnd && toS <= clip.End() + Math::EPSILON));
}

void TimelineDirector::SetTimeline(const Ref<Timeline>& timeline) {
    if (timeline != _timeline) {
        // Stopping comes first, so that the old clips are ended through their own behaviours
        // before these are dropped.
        Stop();
        _timeline = timeline;
        _tracks = nullptr;
    }
}

std::vector<Ref<TimelineTrack>> TimelineDirector::Outputs() const {
    return _timeline ? _timeline->Tracks : std::vector<Ref<TimelineTrack>>{};
}

Ref<Object> TimelineDirector::GetBinding(const Ref<TimelineTrack>& track) const {
    // An entry wins even when it holds null or its object has gone: binding null in code silences
    // the target.
    if (const auto bound = _bindings.find(track); bound != _bindings.end()) {
        return bound->second;
    }
    if (track->Target.empty()) {
        return nullptr;
    }
    return track->Target == "." ? GetSceneObject() : FindAnimated(Host(), track->Target);
}

void TimelineDirector::SetBinding(const Ref<TimelineTrack>& track, const Ref<Object>& binding) {
    _bindings[track] = binding;
}

void TimelineDirector::Play() {
    if (_timeS >= Duration()) {
        _timeS = 0;
        // Starting below zero lets a signal or clip at time 0 count as passed.
        _shownS = BEFORE_START;
    }
    Resume();
}

void TimelineDirector::Play(const Ref<Timeline>& timeline, WrapMode wrap) {
    SetTimeline(timeline);
    Wrap = wrap;
    Play();
}

void TimelineDirector::Resume() {
    _isInRun = true;
    if (!std::exchange(_isPlaying, true)) {
        Played();
    }
}

void TimelineDirector::Stop() {
    // The time is reset before EndRun, so that a listener to `Stopped` can call Play without
    // having its time overwritten.
    _timeS = 0;
    EndRun();
}

void TimelineDirector::SetTimeS(float seconds) {
    _timeS = std::min(std::max(0.0f, seconds), Duration());
}

float TimelineDirector::Duration() const {
    return _timeline ? _timeline->Duration() : 0;
}

void TimelineDirector::Evaluate() {
    Show(false);
}

void TimelineDirector::OnEnable() {
    ActiveList<TimelineDirector>::Add(this);
    if (PlayOnWake) {
        Play();
    }
}

void TimelineDirector::OnDisable() {
    ActiveList<TimelineDirector>::Remove(this);
    Stop();
}

void TimelineDirector::Advance() {
    if (!_isPlaying || Clock == ClockKind::Manual) {
        return;
    }
    const int run = _run;
    // True when SetTimeS has moved the time since it was last shown. Show then judges by the
    // length of the step whether this is a jump.
    const bool wasMoved = _timeS != std::max(0.0f, _shownS);
    const float wantedS = _timeS + (Clock == ClockKind::Scaled ? Time::DeltaS() : Time::UnscaledDeltaS());
    SetTimeS(wantedS);
    Show(!wasMoved);
    // If a callback has ended the run, the end of the timeline must not be handled for whatever
    // run has followed.
    if (_run != run || _timeS < Duration()) {
        return;
    }
    if (Wrap == WrapMode::None) {
        EndRun();
    } else if (Wrap == WrapMode::Loop) {
        // The overshoot carries over: 5.2 s wanted of 5 gives 0.2. The run goes on, so a clip
        // still active gets its OnClipEnd only once an evaluation falls outside it.
        _timeS = Math::Repeat(wantedS, Duration());
        _shownS = BEFORE_START;
    }
}

void TimelineDirector::Show(bool isPlayedThrough) {
    // This reference keeps the timeline alive while its signals fire, even if a callback sets
    // another.
    const Ref<Timeline> timeline = _timeline;
    if (!timeline) {
        return;
    }
    const int run = _run;
    const float stepS = _timeS - std::max(0.0f, _shownS);
    const Stride stride{.fromS = std::exchange(_shownS, _timeS),
                        .toS = _timeS,
                        .isContinuous = isPlayedThrough || (stepS >= 0 && stepS <= Time::MAX_DELTA_S),
                        .isAtEnd = _timeS >= Duration()};
    // An evaluation without playing also opens a run, so that Stop will end the clips it has
    // started.
    _isInRun = true;

    const RunningTracks tracks = Tracks();
    for (RunningTrack& track : *tracks) {
        if (_run == run) {
            ShowTrack(track, stride);
        }
    }
    for (const AnimationEvent& signal : timeline->Signals) {
        if (_run == run && stride.isContinuous && stride.Passes(signal.Time)) {
            signal.Fire(GetSceneObject());
        }
    }
}

void TimelineDirector::ShowTrack(RunningTrack& running, const Stride& stride) {
    const int run = _run;
    const Ref<Object> binding = GetBinding(running.track);
    // A track whose target names nothing plays to no one: its part of the timeline never shows.
    if (!binding && !running.track->Target.empty() && !std::exchange(running.isUnbound, true)) {
        LogError("The timeline of " + GetSceneObject()->Path() + " finds nothing at " +
                 running.track->Target);
    }
    const auto isWithin = [&](const RunningClip& entry) { return stride.IsWithin(*entry.clip); };
    running.track->OnEvaluate(binding, std::ranges::any_of(running.clips, isWithin));

    for (RunningClip& entry : running.clips) {
        if (_run != run) {
            return;
        }
        const TimelineClip& clip = *entry.clip;
        // A short clip may fall between two frames: from 0.99 to 1.03, one at 1.00 to 1.02 still
        // gets one OnFrame, at its end, and then OnClipEnd.
        const bool wasSteppedOver = stride.isContinuous && stride.Passes(clip.Start);
        // This holds for jumps too: going from 0 to 10 past a clip that ends at 4 still shows its
        // last frame.
        const bool showsEnd = clip.HoldsItsEnd() && stride.Passes(clip.End());
        const float previousS = entry.isActive ? entry.time : 0;
        const float timeS = Math::Clamp(stride.toS - clip.Start, 0.0f, clip.Duration());
        const TimelineFrame frame{this, binding, timeS, previousS, stride.isContinuous};

        if (isWithin(entry) || wasSteppedOver || showsEnd) {
            entry.isActive = true;
            entry.time = timeS;
            entry.behaviour->OnFrame(frame);
        }
        // If OnFrame has stopped the director, EndRun has already cleared the flag, and the clip
        // is not ended twice.
        if (!isWithin(entry) && std::exchange(entry.isActive, false)) {
            entry.behaviour->OnClipEnd({this, binding, timeS, entry.time, stride.isContinuous});
        }
    }
}

void TimelineDirector::EndRun() {
    _isPlaying = false;
    _shownS = BEFORE_START;
    // Clearing the flag first keeps a Stop from within these callbacks from ending the run again.
    if (!std::exchange(_isInRun, false)) {
        return;
    }
    ++_run;
    const RunningTracks tracks = Tracks();
    for (RunningTrack& running : *tracks) {
        for (RunningClip& entry : running.clips) {
            if (std::exchange(entry.isActive, false)) {
                entry.behaviour->OnClipEnd({this, GetBinding(running.track), entry.time, entry.time});
            }
            entry.behaviour->OnTimelineStop();
        }
    }
    Stopped();
}

// Built on first use and kept until the timeline is changed, so behaviours carry their state from
// run to run.
TimelineDirector::RunningTracks TimelineDirector::Tracks() {
    if (!_tracks) {
        _tracks = std::make_shared<std::vector<RunningTrack>>();
        for (const Ref<TimelineTrack>& track : Outputs()) {
            RunningTrack& running = _tracks->emplace_back(track);
            for (const Ref<TimelineClip>& clip : track->Clips) {
                running.clips.push_back({clip, clip->CreateBehaviour()});
            }
        }
    }
    return _tracks;
}

}  // namespace Engine

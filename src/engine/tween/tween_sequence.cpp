/*
 * Plays steps on one timeline, sorted by start. Adding a step fixes its absolute start and end and
 * stretches the duration; Show then turns each move of the playhead into moves of the tweens and
 * calls of the callbacks between the place shown last and the new one. The isReached flag of a
 * step carries over between moves and tells a first crossing from a repeated one.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>

namespace Engine {

namespace {

// An endless step would make its sequence endless too, with no end to seek to or append after.
constexpr int LOOPS_OF_ENDLESS_STEP = 10'000;

}  // namespace

TweenSequence::TweenSequence(Weak<Object> owner) : ChainedTween(std::move(owner), Ease::Linear) {}

Ref<TweenSequence> TweenSequence::Append(const Ref<Tween>& step) {
    // Noted before Insert stretches the duration, so that Join finds the start of this step and
    // not its end.
    _lastAppendedAt = _duration;
    return Insert(_duration, step);
}

Ref<TweenSequence> TweenSequence::Join(const Ref<Tween>& step) {
    return Insert(_lastAppendedAt, step);
}

Ref<TweenSequence> TweenSequence::Insert(float seconds, const Ref<Tween>& step) {
    if (!step || step->_isNested || step == this) {
        return this;
    }
    step->_isNested = true;
    if (step->_loops == FOREVER) {
        step->_loops = LOOPS_OF_ENDLESS_STEP;
    }
    // The delay becomes part of the place: inserted at 1 with a delay of 0.2 and two loops of 0.5,
    // a step runs from 1.2 to 2.2.
    const float start = std::max(0.0f, seconds) + step->_delay;
    Add({.start = start, .end = start + step->FullDuration(), .tween = step});
    return this;
}

Ref<TweenSequence> TweenSequence::AppendInterval(float seconds) {
    // A Join after the gap starts where the gap starts: with a duration of 1 and a gap of 0.5,
    // Join lands at 1 and Append at 1.5.
    _lastAppendedAt = _duration;
    _duration += std::max(0.0f, seconds);
    return this;
}

Ref<TweenSequence> TweenSequence::AppendCallback(Action callback) {
    _lastAppendedAt = _duration;
    return InsertCallback(_duration, std::move(callback));
}

Ref<TweenSequence> TweenSequence::InsertCallback(float seconds, Action callback) {
    const float time = std::max(0.0f, seconds);
    Add({.start = time, .end = time, .callback = std::move(callback)});
    return this;
}

void TweenSequence::Add(Step step) {
    if (_isKilled) {
        return;
    }
    _duration = std::max(_duration, step.end);
    // Steps with equal starts stay in the order in which they were added.
    _steps.insert(std::ranges::upper_bound(_steps, step.start, {}, &Step::start), std::move(step));
}

void TweenSequence::Show(float time, Move move) {
    if (GetEase() != Ease::Linear && _duration > 0) {
        time = std::clamp(Eased(GetEase(), time / _duration), 0.0f, 1.0f) * _duration;
    }
    const float from = std::exchange(_shownTime, time);
    // An ease may run back on itself, so the eased times give the direction; the move decides only
    // when they are equal.
    if (time == from ? move.isBackwards : time < from) {
        ShowBackwards(from, time, move.runsCallbacks);
    } else {
        ShowForward(from, time, move.runsCallbacks);
    }
}

// Both directions walk by index, because a callback may add steps.
void TweenSequence::ShowForward(float from, float to, bool runsCallbacks) {
    const int jumps = Jumps();
    for (size_t i = 0; Jumps() == jumps && i < _steps.size() && _steps[i].start <= to; ++i) {
        Step& step = _steps[i];
        const bool wasReached = std::exchange(step.isReached, true);
        if (!step.tween) {
            if (!wasReached && runsCallbacks) {
                step.callback();
            }
        } else if (!wasReached || step.end > from) {
            // A step that is passed lands exactly on its end: for one from 1 to 2, a move to 2.5
            // shows 1 and not 1.5.
            const float time = to >= step.end ? step.tween->FullDuration() : to - step.start;
            step.tween->MoveTo(time, {.runsCallbacks = runsCallbacks});
        }
    }
}

void TweenSequence::ShowBackwards(float from, float to, bool runsCallbacks) {
    const int jumps = Jumps();
    for (size_t i = _steps.size(); Jumps() == jumps && i-- > 0;) {
        Step& step = _steps[i];
        // A backward move that stops on an instant step shows it but leaves it unreached, so the
        // next backward move has to pick it up by its place.
        const bool isInstantOnPlayhead = step.tween && step.start == from && step.end == from;
        if (!(step.isReached || isInstantOnPlayhead) || step.start > from || step.end < to) {
            continue;
        }
        // A step that starts right at the new place counts as not reached, so playing forward from
        // there runs it again.
        step.isReached = step.start < to;
        if (step.tween) {
            step.tween->MoveTo(to - step.start, {.isBackwards = true, .runsCallbacks = runsCallbacks});
        } else if (runsCallbacks) {
            step.callback();
        }
    }
    if (Jumps() == jumps) {
        ApplyInstantStepsAt(to);
    }
}

// Walks forward, so that of several instant steps at one time the one added last has the final
// say.
void TweenSequence::ApplyInstantStepsAt(float time) {
    for (size_t i = 0; i < _steps.size() && _steps[i].start <= time; ++i) {
        if (_steps[i].tween && _steps[i].start == time && _steps[i].end == time) {
            _steps[i].tween->Show(0, {});
        }
    }
}

bool TweenSequence::HasTarget() const {
    if (!Tween::HasTarget()) {
        return false;
    }
    const auto isLive = [](const Step& step) { return step.tween && step.tween->HasTarget(); };
    const auto isCallback = [](const Step& step) { return !step.tween; };
    // Callbacks do not keep a sequence of dead tweens alive, but one that is empty or holds
    // nothing but callbacks lives as long as its owner.
    return std::ranges::any_of(_steps, isLive) || std::ranges::all_of(_steps, isCallback);
}

void TweenSequence::OnKilled() {
    for (const Step& step : std::exchange(_steps, {})) {
        if (step.tween) {
            step.tween->Kill();
        }
    }
}

}  // namespace Engine

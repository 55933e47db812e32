/*
 * Runs the clock of a tween: delay, loops, direction, callbacks and end of life. Advance and the
 * jumps (Seek, Rewind, Complete) all end in MoveTo, which has ShowPasses pose the target and then
 * settles whether the tween has completed or rewound. A callback may itself jump or kill the
 * tween, so each jump raises _jumps, and code that has just run a callback compares the count and
 * gives up if it changed. Finish then kills the tween unless it is kept, nested or replayed.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/time.h"
#include "engine/tween/tween_runner.h"

namespace Engine {

Tween::Tween(Weak<Object> target, Ease ease) : _target(std::move(target)), _ease(ease) {
    // Runs before the derived part is built, so adding must not call the tween's virtual methods.
    TweenRunner::Add(this);
}

Ref<Tween> Tween::Keep() {
    _isKept = true;
    return this;
}

Ref<Tween> Tween::Reusable() {
    return Keep()->Pause();
}

Ref<Tween> Tween::Unscaled() {
    _isUnscaled = true;
    return this;
}

Ref<Tween> Tween::SetEase(Ease ease) {
    _ease = ease;
    return this;
}

Ref<Tween> Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    _delayLeft = _delay;
    return this;
}

Ref<Tween> Tween::SetLoops(int count, LoopType type) {
    // A negative count loops forever, and 0 counts as 1.
    _loops = count < 0 ? FOREVER : std::max(count, 1);
    _loopType = type;
    return this;
}

Ref<Tween> Tween::OnStart(Action callback) {
    _onStart = std::move(callback);
    return this;
}

Ref<Tween> Tween::OnUpdate(Action callback) {
    _onUpdate = std::move(callback);
    return this;
}

Ref<Tween> Tween::OnComplete(Action callback) {
    _onComplete = std::move(callback);
    return this;
}

Ref<Tween> Tween::OnRewound(Action callback) {
    _onRewound = std::move(callback);
    return this;
}

Ref<Tween> Tween::Pause() {
    _isPlaying = false;
    return this;
}

Ref<Tween> Tween::AtRate(float posesASecond) {
    _posesASecond = posesASecond;
    return this;
}

void Tween::Play() {
    // Does nothing at the end it is heading for: a completed tween has no way forward, an
    // unstarted one no way back.
    _isPlaying = _isBackwards ? _hasStarted : !_isComplete;
}

void Tween::PlayForward() {
    _isBackwards = false;
    Play();
}

void Tween::PlayBackwards() {
    _isBackwards = true;
    Play();
}

void Tween::Flip() {
    _isBackwards = !_isBackwards;
}

void Tween::Restart(bool includeDelay) {
    Rewind(includeDelay);
    PlayForward();
}

void Tween::Rewind(bool includeDelay) {
    if (!IsAlive()) {
        return;
    }
    ++_jumps;
    _isPlaying = false;
    _delayLeft = includeDelay ? _delay : 0;
    MoveTo(0, {.isBackwards = true});
}

void Tween::Seek(float seconds) {
    if (!IsAlive()) {
        return;
    }
    ++_jumps;
    _isPlaying = false;
    _delayLeft = 0;
    // Going to 0 counts as backwards even from 0, so that MoveTo leaves the tween unstarted.
    MoveTo(seconds, {.isBackwards = seconds < _time || seconds <= 0});
}

void Tween::Complete(bool withCallbacks) {
    // An endless tween has no end to jump to.
    if (!IsAlive() || _isComplete || _loops == FOREVER) {
        return;
    }
    ++_jumps;
    _delayLeft = 0;
    // With callbacks, MoveTo calls Finish itself. Without them it is called here, so _onComplete
    // runs either way.
    if (MoveTo(FullDuration(), {.runsCallbacks = withCallbacks}) && !withCallbacks) {
        Finish();
    }
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    // Complete may already have killed the tween through Finish; OnKilled must run only once.
    if (_isKilled) {
        return;
    }
    ++_jumps;
    _isKilled = true;
    _isPlaying = false;
    _onStart = _onUpdate = _onComplete = _onRewound = nullptr;
    OnKilled();
}

float Tween::FullDuration() const {
    return _loops == FOREVER ? std::numeric_limits<float>::infinity()
                             : Duration() * static_cast<float>(_loops);
}

float Tween::TimeLeft() const {
    if (!IsPlaying()) {
        return 0.0f;
    }
    if (_isBackwards) {
        return static_cast<float>(_time);
    }
    return _delayLeft + std::max(0.0f, FullDuration() - static_cast<float>(_time));
}

bool Tween::HasTarget() const {
    // A tween made without a target has no lifetime record, unlike one whose target has died.
    const bool neverHadOne = _target.GetLifetime() == nullptr;
    return neverHadOne || _target;
}

void Tween::Advance(float seconds) {
    if (!_isBackwards && _delayLeft > 0) {
        // What the delay does not use moves the tween: a step of 0.5 with 0.2 left to wait
        // advances it by 0.3.
        const float waited = std::min(seconds, _delayLeft);
        _delayLeft -= waited;
        seconds -= waited;
        if (_delayLeft > 0) {
            return;
        }
    }
    const double time = _time + (_isBackwards ? -seconds : seconds);
    // Between its ticks a started endless tween only counts time and shows no pose. A finite one
    // always goes on to MoveTo, so its end is not held up.
    if (_hasStarted && std::isinf(FullDuration()) && !Time::IsTickOf(_posesASecond)) {
        _time = std::max(0.0, time);
        return;
    }
    MoveTo(time, {.isBackwards = _isBackwards, .runsCallbacks = true});
}

bool Tween::MoveTo(double time, Move move) {
    const int jumps = _jumps;
    const auto notify = [&](const Action& callback) {
        if (move.runsCallbacks) {
            callback();
        }
        return _jumps == jumps;
    };

    time = std::clamp<double>(time, 0, FullDuration());
    // Marked as started before the callback runs, so a callback that moves the tween does not set
    // it off again.
    if (!move.isBackwards && !std::exchange(_hasStarted, true) && !notify(_onStart)) {
        return false;
    }
    if (!ShowPasses(time, move) || !notify(_onUpdate)) {
        return false;
    }

    if (move.isBackwards) {
        _isComplete = false;
        if (time <= 0) {
            _isPlaying = false;
            // Reports a rewind only if the tween had started.
            return !std::exchange(_hasStarted, false) || notify(_onRewound);
        }
    } else if (time >= FullDuration()) {
        _isPlaying = false;
        if (!std::exchange(_isComplete, true) && move.runsCallbacks) {
            Finish();
        }
    }
    return true;
}

bool Tween::ShowPasses(double time, Move move) {
    const int jumps = _jumps;
    const float duration = Duration();
    const auto show = [&](int64_t pass, float timeInPass, bool isBackwards, bool runsCallbacks) {
        // A mirrored pass is shown from its far end, so its direction flips as well.
        const bool isMirrored = IsMirrored(pass);
        Show(isMirrored ? duration - timeInPass : timeInPass, {isBackwards != isMirrored, runsCallbacks});
        return _jumps == jumps;
    };

    const int64_t oldPass = PassAt(_time);
    const int64_t pass = PassAt(time);
    _time = time;
    // With passes of 1 second, going from 0.9 to 1.2 shows pass 0 at 1, then pass 1 at 0 without
    // callbacks, then at 0.2. Passes jumped over in between are not shown.
    if (pass != oldPass) {
        // The old pass runs out, and everything is put back to where the new one begins.
        const float exit = move.isBackwards ? 0 : duration;
        if (!show(oldPass, exit, move.isBackwards, move.runsCallbacks)) {
            return false;
        }
        show(pass, duration - exit, !move.isBackwards, false);
    }
    const auto timeInPass = static_cast<float>(time - static_cast<double>(pass) * duration);
    // The very end uses the duration itself, so rounding cannot leave the last pose short.
    return show(pass, time >= FullDuration() ? duration : timeInPass, move.isBackwards, move.runsCallbacks);
}

void Tween::Finish() {
    const int jumps = _jumps;
    _onComplete();
    const bool wasReplayed = _jumps != jumps || _isPlaying;
    if (!_isKept && !_isNested && !wasReplayed) {
        Kill();
    }
}

int64_t Tween::PassAt(double time) const {
    if (Duration() <= 0) {
        return 0;
    }
    const auto pass = static_cast<int64_t>(time / Duration());
    // At the full time the division gives one pass too many: 3 seconds of three 1-second loops is
    // pass 3, held to 2.
    return _loops == FOREVER ? pass : std::min<int64_t>(pass, _loops - 1);
}

bool Tween::IsMirrored(int64_t pass) const {
    return _loopType == LoopType::Yoyo && pass % 2 == 1;
}

}  // namespace Engine

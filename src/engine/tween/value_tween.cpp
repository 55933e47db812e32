/*
 * Carries one property from a start value to an end value, or swings it round the start through a
 * list of turning points. Show turns time into progress, reads the start from the property if none
 * is set yet, and writes back what ValueAt works out. The start then stays until From or
 * ChangeValues replaces it, so a replay begins from the same value.
 */
#include "engine/tween/value_tween.h"

#include <algorithm>

namespace Engine {

ValueTween::ValueTween(Weak<Object> target, TweenProperty property, TweenValue end, float duration)
    : ChainedTween(std::move(target), Ease::OutQuad),
      _property(std::move(property)),
      _end(end),
      _duration(std::max(0.0f, duration)) {}

ValueTween::ValueTween(Weak<Object> target, TweenProperty property, std::vector<Swing> swings, float duration)
    : ValueTween(std::move(target), std::move(property), TweenValue(), duration) {
    _swings = std::move(swings);
}

Ref<ValueTween> ValueTween::From(TweenValue start) {
    _start = start;
    if (IsAlive()) {
        _property.Set(start);
    }
    return this;
}

Ref<ValueTween> ValueTween::Relative() {
    _isRelative = true;
    return this;
}

Ref<ValueTween> ValueTween::ChangeValues(TweenValue start, TweenValue end) {
    _start = start;
    _end = end;
    if (IsPlaying()) {
        Restart(false);
    } else {
        Rewind(false);
    }
    return this;
}

Ref<ValueTween> ValueTween::ChangeEnd(TweenValue end) {
    return IsAlive() ? ChangeValues(_property.Get(), end) : this;
}

Ref<ValueTween> ValueTween::SetDuration(float seconds) {
    _duration = std::max(0.0f, seconds);
    return this;
}

void ValueTween::Show(float time, Move move) {
    if (!IsAlive()) {
        return;
    }
    // With no duration there is nothing to divide by, so the tween jumps: to progress 1 going
    // forwards, to 0 going backwards.
    const float instantProgress = move.isBackwards ? 0 : 1;
    const float progress = _duration > 0 ? time / _duration : instantProgress;
    if (!_start) {
        // At progress 0 the property is left alone, so a start that was not given is read as late
        // as possible.
        if (progress <= 0) {
            return;
        }
        _start = _property.Get();
    }
    _property.Set(ValueAt(progress));
}

bool ValueTween::HasTarget() const {
    return Tween::HasTarget() && _property.Set;
}

void ValueTween::OnKilled() {
    _property = {};
}

TweenValue ValueTween::ValueAt(float progress) const {
    if (!_swings.empty()) {
        return _start->Numbers + SwingAt(progress);
    }
    const float eased = Eased(GetEase(), progress);
    if (_property.IsRotation) {
        const auto start = _start->As<Quaternion>();
        const auto end = _end.As<Quaternion>();
        return SlerpUnclamped(start, _isRelative ? start * end : end, eased);
    }
    const Vector4 end = _isRelative ? _start->Numbers + _end.Numbers : _end.Numbers;
    // From progress 1 on, the exact end is returned, whatever the ease makes of it.
    return progress >= 1 ? end : LerpUnclamped(_start->Numbers, end, eased);
}

Vector4 ValueTween::SwingAt(float progress) const {
    Swing previous;
    for (const Swing& swing : _swings) {
        // Needs the swings in ascending order. Between swings at 0.25 and 0.75, progress 0.5 gives
        // a share of 0.25 / 0.5 = 0.5. Past the last swing, its offset holds.
        if (progress < swing.progress) {
            const float share = (progress - previous.progress) / (swing.progress - previous.progress);
            return LerpUnclamped(previous.offset, swing.offset, Eased(GetEase(), share));
        }
        previous = swing;
    }
    return previous.offset;
}

}  // namespace Engine

/*
 * Moves a number label from a start value to an end value by a timer that OnUpdate advances. Tally
 * sets the timer to minus the delay, and each update then adds the frame's time and writes the
 * eased value. NOT_COUNTING, the largest float, lies past any ordinary duration and so keeps the
 * updates idle. Every write goes through SetLabelValue, which picks the text format.
 */
#include "framework/widgets/tally_label.h"

#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/math_util.h"

namespace Tessark::UI {

template <class T>
void ATallyLabel<T>::SetTallyValues(T startValue, T endValue) {
    // The timer is left alone, so a running count goes on between the new values from its present
    // moment.
    _startValue = startValue;
    _endValue = endValue;
    SetLabelValue(startValue);
}

template <class T>
void ATallyLabel<T>::SetDuration(float duration) {
    _duration = duration;
    // Without this, a count that had ended at 1.02 of 1 second would resume once the duration
    // became 2.
    _timer = NOT_COUNTING;
}

template <class T>
void ATallyLabel<T>::SetAbbreviated(bool abbreviated, std::optional<AbbreviationLevel> abbreviationOverride) {
    _abbreviated = abbreviated;
    _abbreviationOverride = abbreviationOverride;
}

template <class T>
void ATallyLabel<T>::FastForward() {
    _timer = NOT_COUNTING;
    SetLabelValue(_endValue);
}

template <class T>
void ATallyLabel<T>::Sample(float seconds) {
    // A zero duration cannot be divided by, and counts as finished.
    SetLabelValue(GetValueAtTime(_duration == 0.0f ? 1.0f : seconds / _duration));
}

// The frame that carries the timer past the duration still runs, and shows the end value.
template <class T>
void ATallyLabel<T>::OnUpdate() {
    // With a duration of zero and no delay, the timer starts at 0 and still passes, so the end
    // value gets written.
    if (_timer <= _duration) {
        _timer += Chronos::DeltaTimeS();
        SetLabelValue(GetCurrentValue());
    }
}

// Not every curve stays at its ends outside of its duration.
template <class T>
T ATallyLabel<T>::GetCurrentValue() const {
    // An idle timer also ends up here, so the answer is the end value even while the label still
    // shows the start.
    if (_duration == 0.0f || _timer >= _duration) {
        return _endValue;
    }
    // During a delay the timer is negative; held at 0, it keeps the count at its beginning.
    return GetValueAtTime(_easeFunction(std::max(_timer, 0.0f), 0.0f, 1.0f, _duration));
}

template <class T>
T ATallyLabel<T>::GetValueAtTime(float t) const {
    return MathUtil::Lerp(_startValue, _endValue, t);
}

template <class T>
void ATallyLabel<T>::SetLabelValue(T currentValue) {
    if (_denominator && _abbreviated) {
        TextUtil::SetAbbreviatedFraction(this, currentValue, *_denominator, false,
                                         _abbreviationOverride.value_or(AbbreviationLevel::Millions));
    } else if (_denominator) {
        TextUtil::SetFraction(this, currentValue, *_denominator);
    } else if (_abbreviated) {
        TextUtil::SetAbbreviatedNumber(this, currentValue);
    } else {
        TextUtil::SetNumber(this, currentValue);
    }
}

// The header declares these two as extern, so another value type needs a line in both places.
template class ATallyLabel<int64_t>;
template class ATallyLabel<uint64_t>;

REGISTER_TYPE(TallyLabelSigned);
REGISTER_TYPE(TallyLabelUnsigned);

}  // namespace Tessark::UI

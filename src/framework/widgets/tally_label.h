#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "framework/controls/label.h"
#include "framework/text/number_format_util.h"
#include "framework/util/ease_util.h"

namespace Tessark::UI {

/// A label that counts from one number to another by itself, without allocating.
///
///     score->SetDuration(0.5f);
///     score->SetTallyValues(before, after);
///     score->Tally();
template <class T>
class ATallyLabel : public Label {
public:
    /// Shows the start value, and does not count yet.
    void SetTallyValues(T startValue, T endValue);
    /// Also stops a count where it stands.
    void SetDuration(float duration);
    /// With one, the value shows as a fraction.
    void SetDenominator(std::optional<T> denominator) { _denominator = denominator; }
    /// The level applies to fractions only.
    void SetAbbreviated(bool abbreviated, std::optional<AbbreviationLevel> abbreviationOverride = {});
    void SetEaseFunction(EaseUtil::EaseFunction easeFunction) { _easeFunction = easeFunction; }

    /// Counts from the start value, after `delay` seconds.
    void Tally(float delay = 0.0f) { _timer = -delay; }
    /// Stops, and shows the end value.
    void FastForward();
    /// Shows the value of that moment, without easing, and leaves the count as it is.
    void Sample(float seconds);

    T GetCurrentValue() const;
    T GetEndValue() const { return _endValue; }
    bool IsTallying() const { return _timer < _duration; }
    float TallyDurationRemaining() const { return _duration - _timer; }

protected:
    ATallyLabel() = default;

private:
    static constexpr float NOT_COUNTING = std::numeric_limits<float>::max();

    void OnUpdate() override;
    T GetValueAtTime(float t) const;
    void SetLabelValue(T currentValue);

    T _startValue = 0;
    T _endValue = 0;
    /// Negative during the delay.
    float _timer = NOT_COUNTING;
    SERIALIZED(float, _duration, 1.0f);
    std::optional<T> _denominator;
    SERIALIZED(bool, _abbreviated);
    std::optional<AbbreviationLevel> _abbreviationOverride;
    EaseUtil::EaseFunction _easeFunction = &EaseUtil::EaseLinear;
};

extern template class ATallyLabel<int64_t>;
extern template class ATallyLabel<uint64_t>;

class TallyLabelSigned final : public ATallyLabel<int64_t> {};
class TallyLabelUnsigned final : public ATallyLabel<uint64_t> {};

}  // namespace Tessark::UI

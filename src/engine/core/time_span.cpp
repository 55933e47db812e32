/*
 * Holds the checked arithmetic and the text form of a span. `Abs` relies on negation and negation
 * on subtraction, so all of them share one overflow check.
 */
#include "engine/core/time_span.h"

#include <stdexcept>

#include "engine/core/time_format.h"

namespace Engine {

void TimeSpan::ThrowOverflow() {
    throw std::out_of_range("The time span is too long");
}

std::string TimeSpan::ToString() const {
    return Detail::WriteTimeSpan(*this, {});
}

// Throws for `Min()`, whose positive counterpart is one tick more than `Max()`.
TimeSpan TimeSpan::Abs() const {
    return _ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    return Zero() - *this;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) {
        ThrowOverflow();
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
        ThrowOverflow();
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // The ticks pass through a double, so spans beyond 2^53 ticks, about 28 years, may be rounded.
    return FromUnits(static_cast<double>(_ticks) * factor, 1);
}

}  // namespace Engine

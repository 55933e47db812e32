/*
 * Keeps a span as one signed 64-bit count of ticks, from which everything else is worked out. The
 * factories for units go through `FromUnits`, which checks the range and rounds to whole ticks.
 * Reading goes two ways: the components split a span up as a clock shows it, and the totals give
 * the whole span in one unit.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace Engine {

/// A signed length of time in ticks of 100 ns. Arithmetic that leaves its range throws `std::out_of_range`.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan Zero() { return {}; }
    // The two extremes are set directly as ticks, without the range check of `FromUnits`.
    static constexpr TimeSpan Min() { return FromTicks(std::numeric_limits<int64_t>::min()); }
    static constexpr TimeSpan Max() { return FromTicks(std::numeric_limits<int64_t>::max()); }

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromMilliseconds(double count) {
        return FromUnits(count, TICKS_PER_MILLISECOND);
    }
    static constexpr TimeSpan FromSeconds(double count) { return FromUnits(count, TICKS_PER_SECOND); }
    static constexpr TimeSpan FromMinutes(double count) { return FromUnits(count, TICKS_PER_MINUTE); }
    static constexpr TimeSpan FromHours(double count) { return FromUnits(count, TICKS_PER_HOUR); }
    static constexpr TimeSpan FromDays(double count) { return FromUnits(count, TICKS_PER_DAY); }

    constexpr int64_t Ticks() const { return _ticks; }

    /// The components, as on a clock. Those of a negative span are negative.
    constexpr int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    // Division cuts towards zero and the remainder takes the sign of the ticks, so 26 hours are 1
    // day and 2 hours, and -26 hours are -1 day and -2 hours.
    constexpr int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TICKS_PER_MILLISECOND % 1000); }

    // Unlike the components, a total covers the whole span with its fraction: 90 minutes are 1.5
    // hours here but 1 in `Hours()`.
    constexpr double TotalDays() const { return InUnits(TICKS_PER_DAY); }
    constexpr double TotalHours() const { return InUnits(TICKS_PER_HOUR); }
    constexpr double TotalMinutes() const { return InUnits(TICKS_PER_MINUTE); }
    constexpr double TotalSeconds() const { return InUnits(TICKS_PER_SECOND); }
    constexpr double TotalMilliseconds() const { return InUnits(TICKS_PER_MILLISECOND); }

    /// As "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    TimeSpan Abs() const;
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    // If the sum overflows, the exception comes before the assignment, so the span keeps its old
    // value.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Private and explicit, so that a bare number cannot become a span unless a factory names its
    // unit.
    explicit constexpr TimeSpan(int64_t ticks) : _ticks(ticks) {}

    // Not `constexpr`, so a constant that is out of range fails to compile instead of throwing at
    // run time.
    [[noreturn]] static void ThrowOverflow();

    // The whole units are multiplied as integers, since a double cannot hold the ticks of a present-day date.
    static constexpr TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
        const auto limit = static_cast<double>(std::numeric_limits<int64_t>::max() / ticksPerUnit);
        // Written as a negated "inside" test so that NaN, for which every comparison is false, is
        // refused too. The limit itself is excluded, which leaves room for the fraction: for days
        // it is 10,675,199.
        if (!(count > -limit && count < limit)) {
            ThrowOverflow();
        }
        const auto whole = static_cast<int64_t>(count);
        // For -1.25 s, `whole` is -1 and `rest` is -2,500,000, which gives -12,500,000 ticks. The
        // cast below cuts towards zero, so half a tick with the sign of `rest` is added to round
        // to the nearest.
        const double rest = (count - static_cast<double>(whole)) * static_cast<double>(ticksPerUnit);
        return TimeSpan(whole * ticksPerUnit + static_cast<int64_t>(rest + (rest < 0 ? -0.5 : 0.5)));
    }

    constexpr double InUnits(int64_t ticksPerUnit) const {
        // A double holds 53 bits, so the total of a very long span may be slightly off.
        return static_cast<double>(_ticks) / static_cast<double>(ticksPerUnit);
    }

    int64_t _ticks = 0;
};

}  // namespace Engine

#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/time_span.h"

namespace Engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A moment of the years 1 to 9999, in ticks of 100 ns; leaving that range throws `std::out_of_range`. The
/// default is `Min()`. Comparing and subtracting look at the ticks alone, never at the kind. The present
/// comes from `Clock`.
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Utc);

    static constexpr DateTime Min() { return {}; }
    static DateTime Max();
    static DateTime UnixEpoch();

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    /// The stored form: the ticks in the low 62 bits and the kind in the top two. None when out of range.
    static std::optional<DateTime> FromBinary(int64_t binary);
    int64_t ToBinary() const;

    /// Reads ISO 8601 ("2024-01-05", "2024-01-05T13:07:09.5+01:00") or an HTTP date
    /// ("Fri, 05 Jan 2024 13:07:09 GMT"). A text that names its zone gives UTC; any other, `Unspecified`.
    static std::optional<DateTime> Parse(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }

    /// The midnight that began this day, and the time since.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime AddMilliseconds(double count) const;
    DateTime AddSeconds(double count) const;
    DateTime AddMinutes(double count) const;
    DateTime AddHours(double count) const;
    DateTime AddDays(double count) const;

    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int count) const;
    DateTime AddYears(int count) const;

    /// Converts by the device's time zone, stopping at `Min()` and `Max()`. An unspecified moment is taken to
    /// be of the other kind.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    /// In the current culture, by a pattern as described in format.h: `ToString("MM/dd/yyyy")`.
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const;
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Engine

/*
 * Keeps a moment as one count of ticks since the start of year 1 and leaves the calendar rules to
 * std::chrono. The constructor turns calendar fields into ticks, and the getters work the fields
 * out again from the ticks on each call. New moments pass through the constructor's checks or
 * FromTicks, which hold the ticks between 0 and MAX_TICKS. The divisions and remainders here rely
 * on that, as they round down only for ticks that aren't negative.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/time_zone.h"

namespace Engine {

namespace {

constexpr int LAST_YEAR = 9999;
constexpr int MONTHS_IN_YEAR = 12;
constexpr int64_t DAYS_BEFORE_EPOCH = 719'162;
constexpr int64_t DAYS_IN_RANGE = 3'652'059;
constexpr int64_t EPOCH_TICKS = DAYS_BEFORE_EPOCH * TimeSpan::TICKS_PER_DAY;
// About 3.16e18, which is below 2^62, so the top two bits stay free for the kind in ToBinary.
constexpr int64_t MAX_TICKS = DAYS_IN_RANGE * TimeSpan::TICKS_PER_DAY - 1;
constexpr int KIND_SHIFT = 62;

[[noreturn]] void ThrowNoSuchDate() {
    throw std::out_of_range("There is no such date in the years 1 to 9999");
}

void CheckRange(int64_t value, int64_t first, int64_t last) {
    if (value < first || value > last) {
        ThrowNoSuchDate();
    }
}

std::chrono::sys_days DayOf(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_EPOCH));
}

std::chrono::year_month_day CalendarDateOf(int64_t ticks) {
    return DayOf(ticks);
}

DateTime FromUnixUnits(int64_t count, int64_t ticksPerUnit) {
    // Bounding the count first keeps the product and the sum below within 64 bits. FromTicks then
    // makes the exact check.
    CheckRange(count, -MAX_TICKS / ticksPerUnit, MAX_TICKS / ticksPerUnit);
    return DateTime::FromTicks(EPOCH_TICKS + count * ticksPerUnit);
}

DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime::FromTicks(std::clamp<int64_t>(ticks, 0, MAX_TICKS), kind);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    // DaysInMonth checks the year and month before the date is built, so month 13 throws here just
    // as 30 February does.
    CheckRange(day, 1, DaysInMonth(year, month));
    CheckRange(hour, 0, 23);
    CheckRange(minute, 0, 59);
    CheckRange(second, 0, 59);
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    _ticks = EPOCH_TICKS + date.time_since_epoch().count() * TimeSpan::TICKS_PER_DAY +
             hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
             second * TimeSpan::TICKS_PER_SECOND;
}

DateTime DateTime::Max() {
    return FromTicks(MAX_TICKS, DateTimeKind::Unspecified);
}

DateTime DateTime::UnixEpoch() {
    return FromTicks(EPOCH_TICKS);
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    CheckRange(ticks, 0, MAX_TICKS);
    DateTime moment;
    moment._ticks = ticks;
    moment._kind = kind;
    return moment;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromUnixUnits(seconds, TimeSpan::TICKS_PER_SECOND);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return FromUnixUnits(milliseconds, TimeSpan::TICKS_PER_MILLISECOND);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
    const int64_t ticks = binary & ((int64_t{1} << KIND_SHIFT) - 1);
    if (ticks > MAX_TICKS) {
        return std::nullopt;
    }
    // The unsigned shift brings in zeros instead of copies of the sign bit. Two bits can also hold
    // 3, which is no kind, and min turns that into Local.
    const auto kind = static_cast<DateTimeKind>(static_cast<uint64_t>(binary) >> KIND_SHIFT);
    return FromTicks(ticks, std::min(kind, DateTimeKind::Local));
}

int64_t DateTime::ToBinary() const {
    // Local is 2 and so sets the sign bit: the stored form of a local moment is negative.
    return _ticks | static_cast<int64_t>(static_cast<uint64_t>(_kind) << KIND_SHIFT);
}

bool DateTime::IsLeapYear(int year) {
    CheckRange(year, 1, LAST_YEAR);
    return std::chrono::year(year).is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    CheckRange(year, 1, LAST_YEAR);
    CheckRange(month, 1, MONTHS_IN_YEAR);
    return static_cast<int>(unsigned{(std::chrono::year(year) / month / std::chrono::last).day()});
}

int64_t DateTime::ToUnixSeconds() const {
    // Dividing before subtracting rounds down on both sides of the epoch. Half a second before it
    // gives -1, where dividing the difference would give 0.
    return _ticks / TimeSpan::TICKS_PER_SECOND - EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
}

int64_t DateTime::ToUnixMilliseconds() const {
    return _ticks / TimeSpan::TICKS_PER_MILLISECOND - EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

int DateTime::Year() const {
    return int{CalendarDateOf(_ticks).year()};
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{CalendarDateOf(_ticks).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{CalendarDateOf(_ticks).day()});
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // c_encoding counts from Sunday as 0, so the enumerators must keep their order.
    return static_cast<Engine::DayOfWeek>(std::chrono::weekday(DayOf(_ticks)).c_encoding());
}

DateTime DateTime::Date() const {
    return *this - TimeOfDay();
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan::FromTicks(_ticks % TimeSpan::TICKS_PER_DAY);
}

DateTime DateTime::AddMilliseconds(double count) const {
    return *this + TimeSpan::FromMilliseconds(count);
}

DateTime DateTime::AddSeconds(double count) const {
    return *this + TimeSpan::FromSeconds(count);
}

DateTime DateTime::AddMinutes(double count) const {
    return *this + TimeSpan::FromMinutes(count);
}

DateTime DateTime::AddHours(double count) const {
    return *this + TimeSpan::FromHours(count);
}

DateTime DateTime::AddDays(double count) const {
    return *this + TimeSpan::FromDays(count);
}

DateTime DateTime::AddMonths(int count) const {
    // Months are counted from year 0 in 64 bits, so a large count can't overflow. For 31 January
    // 2024 plus 1 this is 24,289, which gives year 2024 and remainder 1, February, and the day
    // becomes 29. A result before year 1 is refused by DaysInMonth.
    const int64_t months = int64_t{Year()} * MONTHS_IN_YEAR + Month() - 1 + count;
    const auto year = static_cast<int>(months / MONTHS_IN_YEAR);
    const auto month = static_cast<int>(months % MONTHS_IN_YEAR) + 1;
    // The constructor takes whole seconds, so the time of day is added afterwards to keep its
    // fraction.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, _kind) + TimeOfDay();
}

DateTime DateTime::AddYears(int count) const {
    // Keeps the product below within an int.
    CheckRange(count, -LAST_YEAR, LAST_YEAR);
    return AddMonths(count * MONTHS_IN_YEAR);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    // The offset is looked up for a copy marked Utc, whatever this moment's kind. Near either end
    // of the range the offset can lead outside it, where FromTicks would throw, hence the
    // clamping.
    return Clamped(_ticks + TimeZone::UtcOffset(FromTicks(_ticks)).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    return Clamped(_ticks - TimeZone::UtcOffset(*this).Ticks(), DateTimeKind::Utc);
}

std::string DateTime::ToString(std::string_view pattern) const {
    return ToText(*this, pattern);
}

DateTime DateTime::operator+(TimeSpan span) const {
    return FromTicks((TimeSpan::FromTicks(_ticks) + span).Ticks(), _kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    return *this + -span;
}

TimeSpan DateTime::operator-(DateTime other) const {
    return TimeSpan::FromTicks(_ticks - other._ticks);
}

}  // namespace Engine

/*
 * Formats time spans as their two leading components, such as days and hours, and dates as
 * fixed-width digits. `FormatTimeSpan` wraps `IntoTimeSpanCharArray` for callers that want a
 * string, using `GetMaxTimeSpanCharArraySize` for the buffer. Suffixes and separators come from
 * the formatters, so the needed size depends on the language.
 */
#include "framework/text/time_format_util.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/strings.h"
#include "framework/logging/log.h"

namespace Tessark::UI::TimeFormatUtil {

namespace {

constexpr int MAX_TIME_COMPONENTS = 2;
constexpr int MAX_TIME_COMPONENT_DIGITS = 3;
constexpr int TIME_COMPONENT_LIMIT = 1000;
constexpr char16_t SPACE_CHAR = u' ';
/// The longest span that three digits of days can show, "999D 23H". A time meant as never, which the server
/// sends as the last second of year 9999, counts down from here rather than from its days modulo 1000.
constexpr int64_t LONGEST_SHOWN_TICKS = TIME_COMPONENT_LIMIT * TimeSpan::TICKS_PER_DAY - 1;

TimeSpan WithinShown(TimeSpan time) {
    return TimeSpan::FromTicks(std::clamp(time.Ticks(), -LONGEST_SHOWN_TICKS, LONGEST_SHOWN_TICKS));
}

CharWriter& WriteComponent(CharWriter& writer, int count, std::u16string_view suffix) {
    // The sign is dropped, so a span of minus five hours reads the same as one of five.
    const int magnitude = std::abs(count);
    if (magnitude < TIME_COMPONENT_LIMIT) {
        return writer.Digits(magnitude).Put(suffix);
    }
    Log::Error(LogCategory::Ui,
               "Error adding number to timer buffer because its digits exceed max digit count");
    return writer.Digits(magnitude % TIME_COMPONENT_LIMIT, MAX_TIME_COMPONENT_DIGITS).Put(suffix);
}

}  // namespace

int GetMaxTimeSpanCharArraySize(const LocalizedNumberFormatters& formatters) {
    const size_t longestSuffix =
        std::max({size_t{1}, formatters.TimeSuffixDay.size(), formatters.TimeSuffixHour.size(),
                  formatters.TimeSuffixMinute.size(), formatters.TimeSuffixSecond.size()});
    // Each component is followed by a space or by the NUL.
    return MAX_TIME_COMPONENTS * (MAX_TIME_COMPONENT_DIGITS + static_cast<int>(longestSuffix) + 1);
}

int IntoTimeSpanCharArray(CharBuffer buffer, TimeSpan time, TimeSpan previousTime,
                          const LocalizedNumberFormatters& formatters, bool showSeconds) {
    // Leaves the buffer as it was. A written span has at least a digit and a NUL, so in a buffer
    // of sufficient size a result of 1 tells the caller that nothing changed.
    if (time == previousTime) {
        return 1;
    }
    // Done after the comparison, which is between the unclamped times. From here the days are at
    // most 999 either way and fit their three digits.
    time = WithinShown(time);
    CharWriter writer(buffer);
    // The largest non-zero component decides the form, and the one after it is shown even at zero:
    // exactly one day gives "1D 0H".
    if (time.Days() != 0) {
        WriteComponent(writer, time.Days(), formatters.TimeSuffixDay).Put(SPACE_CHAR);
        WriteComponent(writer, time.Hours(), formatters.TimeSuffixHour);
    } else if (time.Hours() != 0) {
        WriteComponent(writer, time.Hours(), formatters.TimeSuffixHour).Put(SPACE_CHAR);
        WriteComponent(writer, time.Minutes(), formatters.TimeSuffixMinute);
    } else if (!showSeconds) {
        // Without seconds, anything under a minute shows as zero minutes.
        WriteComponent(writer, time.Minutes(), formatters.TimeSuffixMinute);
    } else {
        // Zero minutes are left out here, so 45 seconds shows the seconds alone.
        if (time.Minutes() != 0) {
            WriteComponent(writer, time.Minutes(), formatters.TimeSuffixMinute).Put(SPACE_CHAR);
        }
        WriteComponent(writer, time.Seconds(), formatters.TimeSuffixSecond);
    }
    return writer.Finish();
}

std::string FormatTimeSpan(TimeSpan time, const LocalizedNumberFormatters& formatters, bool showSeconds) {
    std::u16string buffer(GetMaxTimeSpanCharArraySize(formatters), u'\0');
    // `Max` as the previous time keeps the unchanged shortcut from applying to any other time. The
    // 1 taken off is the NUL, which the count includes.
    buffer.resize(IntoTimeSpanCharArray(buffer, time, TimeSpan::Max(), formatters, showSeconds) - 1);
    return Strings::FromUtf16(buffer);
}

void IntoFullDateTime(CharBuffer buffer, DateTime dateTime, const LocalizedNumberFormatters& formatters) {
    // Returns without logging and leaves the buffer untouched.
    if (buffer.size() < FULL_DATETIME_BUFFER_SIZE) {
        return;
    }
    CharWriter writer(buffer);
    // Padding every field keeps the width constant for four-digit years: March is written "03".
    writer.Digits(dateTime.Year(), 4).Put(formatters.RangeSeparator);
    writer.Digits(dateTime.Month(), 2).Put(formatters.RangeSeparator);
    writer.Digits(dateTime.Day(), 2).Put(SPACE_CHAR);
    writer.Digits(dateTime.Hour(), 2).Put(formatters.ClockSeparator);
    writer.Digits(dateTime.Minute(), 2).Put(formatters.ClockSeparator);
    writer.Digits(dateTime.Second(), 2).Finish();
}

}  // namespace Tessark::UI::TimeFormatUtil

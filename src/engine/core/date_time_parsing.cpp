/*
 * Reads a date text by trying two regular expressions in turn, ISO 8601 first and then the HTTP
 * form. The patterns check only the shape; the DateTime constructor and operators check the values
 * and throw std::out_of_range, which Parse turns into an empty result.
 */
#include <stdexcept>

#include "engine/core/culture.h"
#include "engine/core/date_time.h"
#include "engine/core/lists.h"
#include "engine/core/regex.h"
#include "engine/core/strings.h"

namespace Engine {

namespace {

/// A group that took no part in the match counts as zero.
int NumberIn(const std::string& group) {
    return Strings::Parse<int>(group).value_or(0);
}

std::optional<DateTime> ParseIso8601(std::string_view text) {
    enum Group {
        Year = 1,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        Fraction,
        Zone,
        ZoneSign,
        ZoneHours,
        ZoneMinutes
    };
    // The numbers in Group follow the order of the parentheses here, so the two must change
    // together. The fraction needs seconds before it, and a zone needs a time.
    static const Regex form(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2}))"
                            R"((?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(\.[0-9]+)?)?)"
                            R"((Z|([+-])([0-9]{2}):?([0-9]{2}))?)?$)");
    const std::optional<Regex::Match> match = form.Find(text);
    if (!match) {
        return std::nullopt;
    }
    const std::vector<std::string>& groups = match->Groups;
    const DateTime written(NumberIn(groups[Year]), NumberIn(groups[Month]), NumberIn(groups[Day]),
                           NumberIn(groups[Hour]), NumberIn(groups[Minute]), NumberIn(groups[Second]),
                           groups[Zone].empty() ? DateTimeKind::Unspecified : DateTimeKind::Utc);
    // "Z" leaves the sign, hours and minutes empty, so its offset is zero.
    const TimeSpan offset = TimeSpan::FromHours(NumberIn(groups[ZoneHours])) +
                            TimeSpan::FromMinutes(NumberIn(groups[ZoneMinutes]));
    // The fraction is parsed with its point, so ".5" adds half a second. Local time is ahead of
    // UTC by the offset, so it is subtracted: 13:07:09.5+01:00 becomes 12:07:09.5.
    return written.AddSeconds(Strings::Parse<double>(groups[Fraction]).value_or(0)) -
           (groups[ZoneSign] == "-" ? -offset : offset);
}

std::optional<DateTime> ParseHttpDate(std::string_view text) {
    enum Group { Day = 1, Month, Year, Hour, Minute, Second };
    static const Regex form(
        R"(^(?:\w+, )?([0-9]{1,2}) (\w{3}) ([0-9]{4}) ([0-9]{2}):([0-9]{2}):([0-9]{2}) (?:GMT|UTC)$)");
    const std::optional<Regex::Match> match = form.Find(text);
    if (!match) {
        return std::nullopt;
    }
    const std::vector<std::string>& groups = match->Groups;
    // The names come from the invariant culture, so the current one has no effect; index 0,
    // January, becomes month 1. The weekday is matched but not compared with the date.
    const int month = Lists::IndexOf(Culture::Invariant().AbbreviatedMonthNames, groups[Month]) + 1;
    return DateTime(NumberIn(groups[Year]), month, NumberIn(groups[Day]), NumberIn(groups[Hour]),
                    NumberIn(groups[Minute]), NumberIn(groups[Second]));
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string trimmed = Strings::Trim(text);
    try {
        const std::optional<DateTime> moment = ParseIso8601(trimmed);
        // A text in ISO form with an impossible date, such as 2024-02-30, throws above and is
        // never tried as an HTTP date.
        return moment ? moment : ParseHttpDate(trimmed);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace Engine

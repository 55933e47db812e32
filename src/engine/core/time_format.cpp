/*
 * Writes dates and time spans according to a picture such as "yyyy-MM-dd". A style of one letter,
 * or none, is first exchanged for a full picture. `ReadPicture` then cuts the picture into tokens,
 * and each token is turned into text by its symbol and its count of letters. Dates take their
 * patterns and names from the culture, while spans need none. The offset of a date from UTC is
 * itself written as a span.
 */
#include "engine/core/time_format.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/culture.h"
#include "engine/core/lists.h"
#include "engine/core/picture.h"
#include "engine/core/time_zone.h"

namespace Engine::Detail {

namespace {

// The sign is dropped, because the components of a negative span are negative and the sign belongs
// in front of the whole. `digits` is a minimum: 7 in two digits is "07", but 123 stays "123".
std::string Padded(int number, int digits) {
    return fmt::format("{:0{}}", std::abs(number), digits);
}

std::string SecondFraction(int64_t ticks, int digits) {
    // All seven digits are written and then cut, not rounded: 9,876,543 ticks in three digits are
    // "987".
    return fmt::format("{:07}", std::abs(ticks % TimeSpan::TICKS_PER_SECOND)).substr(0, digits);
}

// The sign is written here because "hh:mm" shows none: an offset of minus three and a half hours
// gives "-" and then "03:30". A moment that is not UTC, even one of no stated kind, is looked up
// in the time zone.
std::string UtcOffset(DateTime moment) {
    const TimeSpan offset = moment.Kind() == DateTimeKind::Utc ? TimeSpan() : TimeZone::UtcOffset(moment);
    return (offset < TimeSpan() ? "-" : "+") + WriteTimeSpan(offset, "hh:mm");
}

// A moment that is neither local nor UTC gets no mark at all.
std::string ZoneMark(DateTime moment) {
    if (moment.Kind() == DateTimeKind::Local) {
        return UtcOffset(moment);
    }
    return moment.Kind() == DateTimeKind::Utc ? "Z" : "";
}

/// The picture that a style of one letter stands for.
std::string StandardPicture(char letter, const Culture& culture) {
    switch (letter) {
        case 'd':
            return culture.ShortDatePattern;
        case 'D':
            return culture.LongDatePattern;
        case 't':
            return culture.ShortTimePattern;
        case 'T':
            return culture.LongTimePattern;
        case 'f':
            return culture.LongDatePattern + " " + culture.ShortTimePattern;
        case 'F':
            return culture.LongDatePattern + " " + culture.LongTimePattern;
        case 'g':
            return culture.ShortDatePattern + " " + culture.ShortTimePattern;
        case 'm':
        case 'M':
            return culture.MonthDayPattern;
        case 'y':
        case 'Y':
            return culture.YearMonthPattern;
        case 's':
            return "yyyy-MM-dd'T'HH:mm:ss";
        case 'u':
            // The Z is fixed text, as is the GMT of `r`: the moment is written as it stands,
            // without conversion to UTC.
            return "yyyy-MM-dd HH:mm:ss'Z'";
        case 'o':
        case 'O':
            return "yyyy-MM-dd'T'HH:mm:ss.fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
        // This serves `G`, which also stands for an empty style, and any letter not listed.
        default:
            return culture.ShortDatePattern + " " + culture.LongTimePattern;
    }
}

// One or two letters give the number, three the short name and more the full name. Some languages
// change the name beside a day number: Polish has "maj" alone but "5 maja", hence the genitive
// list. Months count from 1 and the lists from 0.
std::string MonthField(int month, int count, bool goesWithDay, const Culture& culture) {
    if (count <= 2) {
        return Padded(month, count);
    }
    if (count == 3) {
        return culture.AbbreviatedMonthNames[month - 1];
    }
    return (goesWithDay ? culture.MonthGenitiveNames : culture.MonthNames)[month - 1];
}

std::string DayField(DateTime moment, int count, const Culture& culture) {
    if (count <= 2) {
        return Padded(moment.Day(), count);
    }
    // The value of the weekday is used as an index, so the name lists must be in the order of that
    // enum.
    return (count == 3 ? culture.AbbreviatedDayNames
                       : culture.DayNames)[static_cast<int>(moment.DayOfWeek())];
}

std::string DateField(DateTime moment, const PictureToken& token, bool hasDay, const Culture& culture) {
    switch (token.symbol) {
        case 'y':
            // For 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
            return Padded(token.count <= 2 ? moment.Year() % 100 : moment.Year(), token.count);
        case 'M':
            return MonthField(moment.Month(), token.count, hasDay, culture);
        case 'd':
            return DayField(moment, token.count, culture);
        case 'H':
            return Padded(moment.Hour(), token.count);
        case 'h':
            // Maps 0 to 12, 12 to 12 and 13 to 1: for midnight, 11 % 12 + 1 is 12.
            return Padded((moment.Hour() + 11) % 12 + 1, token.count);
        case 'm':
            return Padded(moment.Minute(), token.count);
        case 's':
            return Padded(moment.Second(), token.count);
        case 'f':
            return SecondFraction(moment.Ticks(), token.count);
        case 't':
            return moment.Hour() < 12 ? culture.AmDesignator : culture.PmDesignator;
        case 'z':
            return UtcOffset(moment);
        case 'K':
            return ZoneMark(moment);
        default:
            // Tokens without a symbol handled above are copied as they are, which carries
            // separators into the result.
            return token.text;
    }
}

std::string SpanField(TimeSpan span, const PictureToken& token) {
    switch (token.symbol) {
        case 'd':
            return Padded(span.Days(), token.count);
        case 'h':
            return Padded(span.Hours(), token.count);
        case 'm':
            return Padded(span.Minutes(), token.count);
        case 's':
            return Padded(span.Seconds(), token.count);
        case 'f':
            return SecondFraction(span.Ticks(), token.count);
        default:
            return token.text;
    }
}

// Builds a picture with only the parts that the span needs. Minus one day, two hours and a half
// gives "-d.hh:mm:ss" and so "-1.02:30:00", while 1.5 s gives "00:00:01.5000000". The sign has to
// be part of the picture, since the fields drop it.
std::string ConstantPicture(TimeSpan span) {
    return fmt::format("{}{}hh:mm:ss{}", span < TimeSpan() ? "-" : "", span.Days() != 0 ? "d." : "",
                       span.Ticks() % TimeSpan::TICKS_PER_SECOND != 0 ? ".fffffff" : "");
}

}  // namespace

std::string WriteDateTime(DateTime moment, std::string_view style, const Culture& culture) {
    // Anything longer than one character is taken as a picture, so a picture needs at least two.
    const std::string picture =
        style.size() > 1 ? std::string(style) : StandardPicture(style.empty() ? 'G' : style.front(), culture);
    // The picture of `r` is the same for every culture, so its day and month names must not follow
    // the culture either.
    const Culture& names = style == "r" || style == "R" ? Culture::Invariant() : culture;
    const std::vector<PictureToken> tokens = ReadPicture(picture, "yMdHhmsftzK%");
    // Settled before any token is written, because the day may come after the month. "ddd" and
    // longer are weekday names and do not count as a day number.
    const bool hasDay =
        Lists::Any(tokens, [](const PictureToken& token) { return token.symbol == 'd' && token.count <= 2; });
    std::string text;
    for (const PictureToken& token : tokens) {
        text += DateField(moment, token, hasDay, names);
    }
    return text;
}

std::string WriteTimeSpan(TimeSpan span, std::string_view style) {
    // A span has no styles of one letter: each is treated like an empty style.
    const std::string picture = style.size() > 1 ? std::string(style) : ConstantPicture(span);
    std::string text;
    for (const PictureToken& token : ReadPicture(picture, "dhmsf%")) {
        text += SpanField(span, token);
    }
    return text;
}

}  // namespace Engine::Detail

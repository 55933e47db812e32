/*
 * Turns sign-and-magnitude integers into localized text in a caller's buffer. Each public writer
 * first checks the buffer's size, then builds its text with one `CharWriter`, and numbers go
 * through the shared `Write`, which picks a unit or falls back to grouped digits. Only the clock
 * writes its digits directly. Nothing is kept between calls, and the separators and suffixes come
 * from the formatters passed in.
 */
#include "framework/text/number_format_util.h"

#include <array>

#include "framework/logging/log.h"

namespace Tessark::UI::NumberFormatUtil {

namespace {

constexpr uint64_t THOUSAND = 1000;
constexpr uint64_t MILLION = THOUSAND * THOUSAND;
constexpr uint64_t BILLION = THOUSAND * MILLION;
constexpr uint64_t TRILLION = THOUSAND * BILLION;
constexpr uint64_t QUADRILLION = THOUSAND * TRILLION;
constexpr uint64_t QUINTILLION = THOUSAND * QUADRILLION;
constexpr int MAX_ABBREVIATED_DECIMAL_DIGITS = 2;

constexpr std::u16string_view INSUFFICIENT_FRACTION_COLOR_TAG = u"<#FF4274>";
constexpr std::u16string_view INSUFFICIENT_FRACTION_COLOR_END_TAG = u"</color>";

struct Unit {
    uint64_t size;
    AbbreviationLevel level;
    char16_t LocalizedNumberFormatters::* suffix;
};

// Must stay sorted from largest to smallest, because `FindUnit` takes the first entry that fits.
constexpr std::array<Unit, 6> UNITS{{
    {QUINTILLION, AbbreviationLevel::Quintillions, &LocalizedNumberFormatters::AbbreviatedQuintillion},
    {QUADRILLION, AbbreviationLevel::Quadrillions, &LocalizedNumberFormatters::AbbreviatedQuadrillion},
    {TRILLION, AbbreviationLevel::Trillions, &LocalizedNumberFormatters::AbbreviatedTrillion},
    {BILLION, AbbreviationLevel::Billions, &LocalizedNumberFormatters::AbbreviatedBillion},
    {MILLION, AbbreviationLevel::Millions, &LocalizedNumberFormatters::AbbreviatedMillion},
    {THOUSAND, AbbreviationLevel::Thousands, &LocalizedNumberFormatters::AbbreviatedThousand},
}};

/// The largest unit that the number reaches and the level allows.
const Unit* FindUnit(DSignedUlong number, AbbreviationLevel level) {
    for (const Unit& unit : UNITS) {
        // Levels are compared by their enum order, in which `None` comes first and `Thousands`
        // last. A level therefore allows its own unit and all larger ones: at `Millions`,
        // 5,000,000 gets the million unit, but 5,000 gets none.
        if (number.Value >= unit.size && level >= unit.level) {
            return &unit;
        }
    }
    return nullptr;
}

bool ShouldAbbreviate(DSignedUlong number, AbbreviationLevel level) {
    return FindUnit(number, level) != nullptr;
}

void Write(CharWriter& writer, DSignedUlong number, const LocalizedNumberFormatters& formatters,
           AbbreviationLevel level) {
    // The magnitude is unsigned, so the sign has to be written separately, ahead of either form.
    if (number.Negative) {
        writer.Put(u'-');
    }
    const Unit* unit = FindUnit(number, level);
    if (unit == nullptr) {
        writer.Digits(number.Value, 1, formatters.ThousandsSeparator);
        return;
    }

    // No group separator is needed: the largest fitting unit is chosen, so the quotient stays
    // below 1000, and in quintillions a 64-bit number reaches 18 at most.
    writer.Digits(number.Value / unit->size);
    // Integer division cuts the rest off: 1,234,567 leaves 234,567, which divided by 10,000 gives
    // 23, for "1.23". Dividing the unit by 100 first avoids multiplying the remainder, which could
    // overflow for the largest units.
    const uint64_t hundredths = number.Value % unit->size / (unit->size / 100);
    // Trailing zeros are dropped. 1,050,000 has 5 hundredths, padded to "1.05"; 1,500,000 has 50,
    // shortened to "1.5"; 1,000,000 has 0 and shows no separator at all.
    if (hundredths % 10 != 0) {
        writer.Put(formatters.DecimalSeparator).Digits(hundredths, MAX_ABBREVIATED_DECIMAL_DIGITS);
    } else if (hundredths != 0) {
        writer.Put(formatters.DecimalSeparator).Digits(hundredths / 10);
    }
    writer.Put(u' ').Put(formatters.*unit->suffix);
}

// Logs the complaint itself, so callers only have to return before they touch the buffer.
bool HasRoom(CharBuffer buffer, size_t length, std::string_view complaint) {
    if (buffer.size() < length) {
        Log::Error(LogCategory::Ui, complaint);
    }
    return buffer.size() >= length;
}

}  // namespace

// A negative number sorts before any other. Between two negatives the larger magnitude is the
// smaller number: -5 < -3 because 5 > 3.
bool DSignedUlong::operator<(const DSignedUlong& other) const {
    if (Negative != other.Negative) {
        return Negative;
    }
    return Negative ? Value > other.Value : Value < other.Value;
}

void IntoCharArray(CharBuffer buffer, DSignedUlong number, const LocalizedNumberFormatters& formatters) {
    if (HasRoom(
            buffer, INT_64_MAX_CHAR_BUFFER_LENGTH,
            number.IsOfSignedType ? "Char buffer too small for long" : "Char buffer too small for Ulong")) {
        // `None` ranks below every unit's level, so `FindUnit` finds nothing and all digits are
        // written. The size check there is for a shorter text and passes whenever this one has.
        IntoAbbreviatedCharArray(buffer, number, formatters, AbbreviationLevel::None);
    }
}

void IntoAbbreviatedCharArray(CharBuffer buffer, DSignedUlong number,
                              const LocalizedNumberFormatters& formatters, AbbreviationLevel level) {
    if (!HasRoom(buffer, ABBREVIATED_NUMBER_CHAR_BUFFER_LENGTH,
                 number.IsOfSignedType ? "Char buffer size too small for abbreviated long"
                                       : "Char buffer size too small for abbreviated ulong")) {
        return;
    }
    CharWriter writer(buffer);
    Write(writer, number, formatters, level);
    writer.Finish();
}

// Only the numerator is wrapped in the colour tags; the separator and the denominator keep the
// label's own colour. Both numbers are abbreviated at the same level, but each picks its own unit.
void IntoFractionCharArray(CharBuffer buffer, DSignedUlong numerator, DSignedUlong denominator,
                           const LocalizedNumberFormatters& formatters, bool useInsufficientColorTags,
                           AbbreviationLevel abbreviation) {
    if (!HasRoom(buffer, FRACTION_CHAR_BUFFER_LENGTH, "Char buffer size too small for fraction")) {
        return;
    }
    CharWriter writer(buffer);
    writer.Put(useInsufficientColorTags ? INSUFFICIENT_FRACTION_COLOR_TAG : u"");
    Write(writer, numerator, formatters, abbreviation);
    writer.Put(useInsufficientColorTags ? INSUFFICIENT_FRACTION_COLOR_END_TAG : u"");
    writer.Put(u' ').Put(formatters.FractionSeparator).Put(u' ');
    Write(writer, denominator, formatters, abbreviation);
    writer.Finish();
}

void IntoRangeCharArray(CharBuffer buffer, DSignedUlong min, DSignedUlong max,
                        const LocalizedNumberFormatters& formatters, AbbreviationLevel abbreviation) {
    if (!HasRoom(buffer, FRACTION_CHAR_BUFFER_LENGTH, "Char buffer size too small for range")) {
        return;
    }
    CharWriter writer(buffer);
    Write(writer, min, formatters, abbreviation);
    // Once either end reaches a unit, the upper end is left out: 500,000 to 2,000,000 at
    // `Millions` gives the lower end and the overflow sign, while 5 to 10 is written in full.
    if (ShouldAbbreviate(min, abbreviation) || ShouldAbbreviate(max, abbreviation)) {
        writer.Put(formatters.ExcessOverflow);
    } else {
        writer.Put(u' ').Put(formatters.RangeSeparator).Put(u' ');
        Write(writer, max, formatters, abbreviation);
    }
    writer.Finish();
}

// Minutes are padded to two digits but not carried into hours, so the caller must split the time
// beforehand.
void IntoClockCharArray(CharBuffer buffer, uint64_t hours, uint64_t minutes,
                        const LocalizedNumberFormatters& formatters) {
    if (HasRoom(buffer, FRACTION_CHAR_BUFFER_LENGTH, "Char buffer size too small for clock")) {
        CharWriter(buffer)
            .Digits(hours, 1, formatters.ThousandsSeparator)
            .Put(formatters.ClockSeparator)
            .Digits(minutes, 2, formatters.ThousandsSeparator)
            .Finish();
    }
}

bool IsNumberAbbreviated(DSignedUlong number) {
    return ShouldAbbreviate(number, DEFAULT_ABBREVIATION_LEVEL);
}

}  // namespace Tessark::UI::NumberFormatUtil

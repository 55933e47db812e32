#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "framework/localization/localized_number_formatters.h"
#include "framework/text/char_writer.h"

/// Writes numbers into character buffers without allocating. A buffer that is too short is logged and left as
/// it was. For labels, use `TextUtil`.
namespace Tessark::UI::NumberFormatUtil {

inline constexpr int INT_32_MAX_CHAR_BUFFER_LENGTH = 14;
inline constexpr int UINT_32_MAX_CHAR_BUFFER_LENGTH = 13;
inline constexpr int INT_64_MAX_CHAR_BUFFER_LENGTH = 26;
inline constexpr int UINT_64_MAX_CHAR_BUFFER_LENGTH = 26;
inline constexpr int ABBREVIATED_NUMBER_CHAR_BUFFER_LENGTH = 9;
inline constexpr int FRACTION_CHAR_BUFFER_LENGTH = 55;
inline constexpr int INSUFFICIENT_FRACTION_CHAR_BUFFER_LENGTH = 72;

/// The smallest unit at which a number may be abbreviated.
enum class AbbreviationLevel { None, Quintillions, Quadrillions, Trillions, Billions, Millions, Thousands };

inline constexpr AbbreviationLevel DEFAULT_ABBREVIATION_LEVEL = AbbreviationLevel::Millions;

/// An integer of any type, as a sign and a magnitude.
struct DSignedUlong {
    template <std::integral T>
    DSignedUlong(T number)
        : Value(number < T{} ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number)),
          Negative(number < T{}),
          IsOfSignedType(std::is_signed_v<T>) {}

    bool operator==(const DSignedUlong& other) const {
        return Value == other.Value && Negative == other.Negative;
    }
    bool operator<(const DSignedUlong& other) const;

    uint64_t Value;
    bool Negative;
    bool IsOfSignedType;
};

/// "1,234,567"
void IntoCharArray(CharBuffer buffer, DSignedUlong number, const LocalizedNumberFormatters& formatters);

/// "1.23 M", cut off and never rounded.
void IntoAbbreviatedCharArray(CharBuffer buffer, DSignedUlong number,
                              const LocalizedNumberFormatters& formatters,
                              AbbreviationLevel level = DEFAULT_ABBREVIATION_LEVEL);

/// "3 / 10"
void IntoFractionCharArray(CharBuffer buffer, DSignedUlong numerator, DSignedUlong denominator,
                           const LocalizedNumberFormatters& formatters, bool useInsufficientColorTags,
                           AbbreviationLevel abbreviation);

/// "5 - 10", or "500,000+" when either end would be abbreviated.
void IntoRangeCharArray(CharBuffer buffer, DSignedUlong min, DSignedUlong max,
                        const LocalizedNumberFormatters& formatters, AbbreviationLevel abbreviation);

/// "5:07"
void IntoClockCharArray(CharBuffer buffer, uint64_t hours, uint64_t minutes,
                        const LocalizedNumberFormatters& formatters);

/// Whether the number is abbreviated at the default level.
bool IsNumberAbbreviated(DSignedUlong number);

}  // namespace Tessark::UI::NumberFormatUtil

namespace Tessark::UI {
using NumberFormatUtil::AbbreviationLevel;
}

/*
 * Turns integers, floats and doubles into text by a style string. Each `WriteNumber` reads the
 * style: a letter with up to two digits goes through `WriteStandard`, apart from hexadecimal
 * integers, and anything else is handed to `WriteByPicture`. `Magnitude` picks the writer for the
 * letter and rounds the caller's `DecimalDigits` in place, so the sign is decided only after
 * rounding. Separators and the percent symbol come from the `Culture`, while the minus sign, "NaN"
 * and "Infinity" are fixed.
 */
#include "engine/core/number_format.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/culture.h"
#include "engine/core/decimal_digits.h"
#include "engine/core/number_picture.h"
#include "engine/core/strings.h"

namespace Engine::Detail {

namespace {

constexpr int DEFAULT_DECIMALS = 2;
constexpr int DEFAULT_SCIENTIFIC_DECIMALS = 6;
constexpr int SMALLEST_PLAIN_EXPONENT = -5;
// The largest 64-bit magnitude, 18446744073709551615, has 20 digits, so the general style neither
// rounds an integer nor gives it an exponent unless a precision asks for fewer.
constexpr int INTEGER_DIGITS = 20;
constexpr int FLOAT_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;

/// A letter and up to two digits, such as "N0".
struct StandardStyle {
    char letter = 'G';
    bool isLowerCase = false;
    // Left empty, it lets each letter choose its own default: 2 decimals for N, 6 for E.
    std::optional<int> precision;
};

// Gives nothing when `style` is not of this form, which makes it a picture to the callers: "N2" is
// a style, while "0.00" starts with no letter and "N100" is too long.
std::optional<StandardStyle> ReadStandardStyle(std::string_view style) {
    if (style.empty()) {
        return StandardStyle();
    }
    // `isalpha` and its kin are undefined for a negative `char`, which a byte of UTF-8 text may
    // be.
    const auto first = static_cast<unsigned char>(style.front());
    if (!std::isalpha(first) || style.size() > 3 || style.find_first_not_of("0123456789", 1) != style.npos) {
        return std::nullopt;
    }
    return StandardStyle{static_cast<char>(std::toupper(first)), std::islower(first) != 0,
                         Strings::Parse<int>(style.substr(1))};
}

/// Without the sign. Rounds `number`, so that the caller can tell whether it is still negative.
std::string Fixed(DecimalDigits& number, int decimals, std::string_view groupSeparator,
                  const Culture& culture) {
    number.RoundToDecimals(decimals);
    const std::string whole = GroupDigits(number.Whole(1), groupSeparator);
    return decimals == 0 ? whole : whole + culture.DecimalSeparator + number.Fraction(decimals);
}

// Does not round: `decimals` is the least number of fraction digits, not a limit. When no fraction
// is left, the separator goes too.
std::string Plain(const DecimalDigits& number, int decimals, const Culture& culture) {
    const std::string fraction = number.Fraction(decimals);
    return number.Whole(1) + (fraction.empty() ? "" : culture.DecimalSeparator + fraction);
}

// Expects a number that is already rounded, since rounding can move the exponent. The exponent's
// sign takes one place of its width, hence the 1 added: 12300 with two decimals and three exponent
// digits gives "1.23E+004".
std::string Scientific(DecimalDigits number, int decimals, int exponentDigits, bool isLowerCase,
                       const Culture& culture) {
    const int exponent = number.Exponent();
    number.MultiplyByPowerOfTen(-exponent);
    return fmt::format("{}{}{:+0{}}", Plain(number, decimals, culture), isLowerCase ? 'e' : 'E', exponent,
                       exponentDigits + 1);
}

std::string Percent(DecimalDigits& number, int decimals, const Culture& culture) {
    // Scaling comes before `Fixed` rounds, so `decimals` counts digits of the percentage: 0.12345
    // with one decimal becomes 12.345, then "12.3%" in the default pattern.
    number.MultiplyByPowerOfTen(2);
    const std::string digits = Fixed(number, decimals, culture.GroupSeparator, culture);
    switch (culture.PercentPositivePattern) {
        case 0:
            return digits + " " + culture.PercentSymbol;
        case 2:
            return culture.PercentSymbol + digits;
        case 3:
            return culture.PercentSymbol + " " + digits;
        default:
            return digits + culture.PercentSymbol;
    }
}

// Plain for exponents from -4 to one below `significantDigits`, otherwise scientific: 0.0001 stays
// as it is, 0.00001 becomes "1E-05". The exponent is read after rounding, which may have raised
// it.
std::string General(DecimalDigits& number, int significantDigits, bool isLowerCase, const Culture& culture) {
    number.RoundToSignificant(significantDigits);
    if (number.Exponent() > SMALLEST_PLAIN_EXPONENT && number.Exponent() < significantDigits) {
        return Plain(number, 0, culture);
    }
    return Scientific(number, 0, 2, isLowerCase, culture);
}

std::string Magnitude(DecimalDigits& number, const StandardStyle& style, int generalDigits,
                      const Culture& culture) {
    switch (style.letter) {
        case 'D':
            number.RoundToDecimals(0);
            // The precision is a least number of digits: "D5" writes 42 as "00042", and "D0" still
            // asks for one digit.
            return number.Whole(std::max(style.precision.value_or(1), 1));
        case 'F':
            return Fixed(number, style.precision.value_or(DEFAULT_DECIMALS), "", culture);
        case 'N':
            return Fixed(number, style.precision.value_or(DEFAULT_DECIMALS), culture.GroupSeparator, culture);
        case 'P':
            return Percent(number, style.precision.value_or(DEFAULT_DECIMALS), culture);
        case 'E': {
            const int decimals = style.precision.value_or(DEFAULT_SCIENTIFIC_DECIMALS);
            // One digit stands before the point, hence the 1 added. Rounding has to come before
            // `Scientific` takes the exponent: 9.96 with "E1" becomes 10, then "1.0E+001".
            number.RoundToSignificant(decimals + 1);
            return Scientific(number, decimals, 3, style.isLowerCase, culture);
        }
        default:
            // An empty precision compares as less than 0, so "G" and "G0" both take
            // `generalDigits`. Letters without a case of their own, "R" among them, end here too.
            return General(number, style.precision > 0 ? *style.precision : generalDigits, style.isLowerCase,
                           culture);
    }
}

std::string WriteStandard(DecimalDigits number, const StandardStyle& style, int generalDigits,
                          const Culture& culture) {
    const std::string magnitude = Magnitude(number, style, generalDigits, culture);
    return number.IsNegative() ? "-" + magnitude : magnitude;
}

std::string Hexadecimal(FormatArg::Integer number, const StandardStyle& style) {
    // Keeps the low `bytes` bytes, which must be 1 to 8, as a shift by 64 is undefined. A negative
    // number comes out as two's complement of its own width: -1 gives "FF" in one byte and "FFFF"
    // in two.
    const uint64_t mask = ~uint64_t{0} >> (64 - 8 * number.bytes);
    const uint64_t bits = (number.isNegative ? 0 - number.magnitude : number.magnitude) & mask;
    const std::string digits = fmt::format("{:0{}x}", bits, style.precision.value_or(1));
    return style.isLowerCase ? digits : Strings::ToUpper(digits);
}

template <class Real>
std::string WriteReal(Real number, int digits, std::string_view style, const Culture& culture) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-Infinity" : "Infinity";
    }
    const std::optional<StandardStyle> standard = ReadStandardStyle(style);
    if (!standard) {
        return WriteByPicture(DecimalDigits(number, digits), style, culture);
    }
    // "R" takes more digits only if the usual ones do not read back as the same number: a double
    // of 0.1 keeps 15, but 0.1 + 0.2 would read back as 0.3, so it gets 17 and becomes
    // "0.30000000000000004". Other letters get them when their precision exceeds the usual digits,
    // as "F17" does for a double.
    const bool needsAllDigits = standard->letter == 'R'
                                    ? Strings::Parse<Real>(fmt::format("{:.{}g}", number, digits)) != number
                                    : standard->precision > digits;
    if (needsAllDigits) {
        digits = std::numeric_limits<Real>::max_digits10;
    }
    return WriteStandard(DecimalDigits(number, digits), *standard, digits, culture);
}

}  // namespace

std::string WriteNumber(FormatArg::Integer number, std::string_view style, const Culture& culture) {
    if (style.empty()) {
        return (number.isNegative ? "-" : "") + std::to_string(number.magnitude);
    }
    const DecimalDigits digits(number.magnitude, number.isNegative);
    const std::optional<StandardStyle> standard = ReadStandardStyle(style);
    if (!standard) {
        return WriteByPicture(digits, style, culture);
    }
    // Taken before `WriteStandard` because it needs the integer's width in bytes. For a float or
    // double this letter falls to the general style.
    if (standard->letter == 'X') {
        return Hexadecimal(number, *standard);
    }
    return WriteStandard(digits, *standard, INTEGER_DIGITS, culture);
}

std::string WriteNumber(float number, std::string_view style, const Culture& culture) {
    return WriteReal(number, FLOAT_DIGITS, style, culture);
}

std::string WriteNumber(double number, std::string_view style, const Culture& culture) {
    return WriteReal(number, DOUBLE_DIGITS, style, culture);
}

}  // namespace Engine::Detail

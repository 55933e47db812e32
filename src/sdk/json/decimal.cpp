/*
 * Holds a number as an unsigned coefficient of at most 96 bits, a count of decimal places and a
 * sign, so that 4.99 is 499 with scale 2. The floating-point conversions and the comparison go
 * through `ToString`, while the integer conversions divide the coefficient. Zero never carries a
 * sign, which the comparison by text relies on.
 */
#include "sdk/json/decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/strings.h"

namespace Plosk {

namespace {

constexpr int MAX_SCALE = 28;
constexpr unsigned __int128 MAX_COEFFICIENT = (static_cast<unsigned __int128>(1) << 96) - 1;

bool IsAllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

[[noreturn]] void ThrowOverflow(const Decimal& value) {
    throw std::overflow_error(value.ToString() + " is too large for the integer asked for");
}

}  // namespace

// Widened before the negation, since INT64_MIN has no positive counterpart in 64 bits. A scale
// outside 0 to 28 is clamped, not refused.
Decimal::Decimal(int64_t coefficient, int scale)
    : _coefficient(coefficient < 0 ? -static_cast<__int128>(coefficient) : coefficient),
      _scale(std::clamp(scale, 0, MAX_SCALE)),
      _isNegative(coefficient < 0) {}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    Decimal value;
    value._isNegative = text.starts_with('-');
    text.remove_prefix(value._isNegative ? 1 : 0);
    const std::string_view whole = text.substr(0, text.find('.'));
    // Without a point `whole` is all of the text, and the minimum keeps the start inside it. A
    // second point lands in `places` and fails the digit check.
    const std::string_view places = text.substr(std::min(whole.size() + 1, text.size()));
    if ((whole.empty() && places.empty()) || !IsAllDigits(whole) || !IsAllDigits(places)) {
        return std::nullopt;
    }

    for (const char digit : whole) {
        value._coefficient = value._coefficient * 10 + (digit - '0');
        // Ten times a 96-bit coefficient still fits in 128 bits, so the product cannot wrap before
        // this test.
        if (value._coefficient > MAX_COEFFICIENT) {
            return std::nullopt;
        }
    }
    for (const char digit : places) {
        const Coefficient longer = value._coefficient * 10 + (digit - '0');
        if (value._scale == MAX_SCALE || longer > MAX_COEFFICIENT) {
            // The first digit that no longer fits rounds the magnitude, 5 and above upward, and
            // the rest are dropped.
            value._coefficient = std::min(value._coefficient + (digit >= '5' ? 1 : 0), MAX_COEFFICIENT);
            break;
        }
        value._coefficient = longer;
        ++value._scale;
    }
    // Settled last, since rounding may have left zero.
    value._isNegative = value._isNegative && !value.IsZero();
    return value;
}

int32_t Decimal::ToInt32() const {
    const int64_t whole = ToInt64();
    if (!std::in_range<int32_t>(whole)) {
        ThrowOverflow(*this);
    }
    return static_cast<int32_t>(whole);
}

int64_t Decimal::ToInt64() const {
    // Signed, so that the negation and the range test below work.
    auto whole = static_cast<__int128>(_coefficient);
    for (int place = 0; place < _scale; ++place) {
        whole /= 10;
    }
    whole = _isNegative ? -whole : whole;
    if (whole < INT64_MIN || whole > INT64_MAX) {
        ThrowOverflow(*this);
    }
    return static_cast<int64_t>(whole);
}

float Decimal::ToSingle() const {
    return Engine::Strings::Parse<float>(ToString()).value_or(0.0f);
}

double Decimal::ToDouble() const {
    return Engine::Strings::Parse<double>(ToString()).value_or(0.0);
}

std::string Decimal::ToString() const {
    // Padded to one digit more than the scale, so that one stands before the point: 5 with scale 2
    // gives 005, then 0.05.
    std::string digits = fmt::format("{:0{}}", _coefficient, _scale + 1);
    if (_scale > 0) {
        digits.insert(digits.size() - _scale, ".");
    }
    return _isNegative ? "-" + digits : digits;
}

bool Decimal::operator==(const Decimal& other) const {
    return WithoutTrailingZeros().ToString() == other.WithoutTrailingZeros().ToString();
}

Decimal Decimal::WithoutTrailingZeros() const {
    Decimal value = *this;
    // 2.50 goes from 250 with scale 2 to 25 with scale 1. Stopping at scale 0 keeps 100 from
    // becoming 1.
    for (; value._scale > 0 && value._coefficient % 10 == 0; --value._scale) {
        value._coefficient /= 10;
    }
    return value;
}

}  // namespace Plosk

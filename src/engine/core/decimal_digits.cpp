/*
 * Holds a number as a string of digits without trailing zeros plus the position of the decimal
 * point, so scaling and rounding work on the written digits. Zero is the empty string, which is
 * why the paths that change the digits strip zeros or end on a digit that isn't zero.
 */
#include "engine/core/decimal_digits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine::Detail {

// 1200 becomes "12" with the point at 4.
DecimalDigits::DecimalDigits(uint64_t magnitude, bool isNegative)
    : _digits(std::to_string(magnitude)), _point(static_cast<int>(_digits.size())), _isNegative(isNegative) {
    DropTrailingZeros();
}

DecimalDigits::DecimalDigits(double number, int significantDigits) : _isNegative(number < 0) {
    // One digit stands before the point in this form, so the point is the exponent plus 1. The
    // number must be finite, since the exponent is looked up by its "e".
    const std::string scientific = fmt::format("{:.{}e}", std::abs(number), significantDigits - 1);
    const size_t exponentMark = scientific.find('e');
    _digits = scientific.substr(0, exponentMark);
    std::erase(_digits, '.');
    _point = std::stoi(scientific.substr(exponentMark + 1)) + 1;
    DropTrailingZeros();
}

void DecimalDigits::RoundToSignificant(int count) {
    if (count >= static_cast<int>(_digits.size())) {
        return;
    }
    // The count can be zero or negative when rounding to decimals. With 0.7 to none it is 0, and
    // the 7 still rounds up to 1; a negative count leaves zero.
    const bool roundsUp = count >= 0 && _digits[count] >= '5';
    _digits.resize(std::max(count, 0));
    if (!roundsUp) {
        DropTrailingZeros();
        return;
    }
    // Nines that would carry are dropped and the digit before them is raised: 1.96 to one place
    // goes from "19" to "2". If only nines were left, as in 9.96, a single 1 remains and the point
    // moves right, giving 10.
    _digits.erase(_digits.find_last_not_of('9') + 1);
    if (_digits.empty()) {
        _digits = "1";
        ++_point;
    } else {
        ++_digits.back();
    }
}

std::string DecimalDigits::Whole(int count) const {
    std::string whole = _digits;
    // Resizing either cuts off the fraction or restores dropped zeros: "12" with the point at 4
    // gives "1200".
    whole.resize(IsZero() ? 0 : std::max(_point, 0), '0');
    return fmt::format("{:0>{}}", whole, count);
}

std::string DecimalDigits::Fraction(int count) const {
    std::string fraction;
    if (!IsZero() && _point < static_cast<int>(_digits.size())) {
        // A negative point stands for zeros after the decimal point: 0.05 is "5" with the point at
        // -1, which gives "05".
        fraction = std::string(std::max(-_point, 0), '0') + _digits.substr(std::max(_point, 0));
    }
    return fmt::format("{:0<{}}", fraction, count);
}

void DecimalDigits::DropTrailingZeros() {
    _digits.erase(_digits.find_last_not_of('0') + 1);
}

}  // namespace Engine::Detail

#pragma once

#include <cstdint>
#include <string>

namespace Engine::Detail {

/// A finite number as decimal digits, so that it is rounded as it reads: 2.675 to two places is 2.68.
class DecimalDigits {
public:
    DecimalDigits(uint64_t magnitude, bool isNegative);
    DecimalDigits(double number, int significantDigits);

    bool IsZero() const { return _digits.empty(); }
    bool IsNegative() const { return _isNegative && !IsZero(); }

    /// The power of ten of the first digit.
    int Exponent() const { return IsZero() ? 0 : _point - 1; }

    void MultiplyByPowerOfTen(int exponent) { _point += exponent; }

    /// Halves are rounded away from zero.
    void RoundToSignificant(int count);
    void RoundToDecimals(int count) { RoundToSignificant(_point + count); }

    /// The digits before and after the point, filled with zeros to at least `count`.
    std::string Whole(int count) const;
    std::string Fraction(int count) const;

private:
    void DropTrailingZeros();

    std::string _digits;

    /// How many of the digits stand before the point. It may lie outside them on either side.
    int _point = 0;
    bool _isNegative = false;
};

}  // namespace Engine::Detail

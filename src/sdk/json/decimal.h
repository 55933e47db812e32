#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Plosk {

/// An exact decimal number, such as a price: a 96-bit coefficient with up to 28 decimal places, which it
/// keeps as they were written (2.50 stays 2.50).
class Decimal {
public:
    Decimal() = default;
    /// `Decimal(499, 2)` is 4.99.
    explicit Decimal(int64_t coefficient, int scale = 0);

    /// An optional '-' and digits with at most one point. Excess places are rounded; none when out of range.
    static std::optional<Decimal> Parse(std::string_view text);

    bool IsZero() const { return _coefficient == 0; }

    /// Cut toward zero. Throws `std::overflow_error` when that does not fit.
    int32_t ToInt32() const;
    int64_t ToInt64() const;
    float ToSingle() const;
    double ToDouble() const;
    /// With a point, whatever the culture.
    std::string ToString() const;

    /// By value: 2.50 equals 2.5.
    bool operator==(const Decimal& other) const;

private:
    using Coefficient = unsigned __int128;

    Decimal WithoutTrailingZeros() const;

    Coefficient _coefficient = 0;
    int _scale = 0;
    bool _isNegative = false;
};

}  // namespace Plosk

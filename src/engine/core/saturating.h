#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

/// Arithmetic for counts and costs that come from outside, as a server's or a download's. Each operation
/// works out the exact result of its operands, whatever their integer types, and gives it in `T`; a result
/// beyond `T`'s range stands at the nearer end of it, so nothing wraps and nothing is undefined. A sum of
/// costs that is too large to hold is therefore the largest cost, which no one can afford.
///
///     owned->set_count(Saturating::Add<int64_t>(owned->count(), delta.count()));
///
/// To compare counts of different signedness, use `std::cmp_less` and its kin.
namespace Engine::Saturating {

/// A number; not a truth value or a character.
template <class T>
concept Integer =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

namespace Detail {

/// The size of a value, which fits an unsigned 64-bit integer for every integer type up to 64 bits.
template <Integer V>
constexpr uint64_t Magnitude(V value) {
    if (std::cmp_less(value, 0)) {
        // Negating the smallest value would overflow; its successor's negation does not.
        return static_cast<uint64_t>(-(value + 1)) + 1;
    }
    return static_cast<uint64_t>(value);
}

template <Integer V>
constexpr bool IsNegative(V value) {
    return std::cmp_less(value, 0);
}

template <Integer T>
constexpr T Bound(bool isBelow) {
    return isBelow ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// Whether the exact sum of the two is below zero.
template <Integer A, Integer B>
constexpr bool IsSumNegative(A left, B right) {
    if (IsNegative(left) == IsNegative(right)) {
        return IsNegative(left);
    }
    const uint64_t negative = IsNegative(left) ? Magnitude(left) : Magnitude(right);
    const uint64_t positive = IsNegative(left) ? Magnitude(right) : Magnitude(left);
    return negative > positive;
}

}  // namespace Detail

/// The value itself, or the end of `T`'s range that is nearer to it.
template <Integer T, Integer V>
constexpr T Cast(V value) {
    if (std::cmp_less(value, std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

template <Integer T, Integer A, Integer B>
constexpr T Add(A left, B right) {
    T sum{};
    if (!__builtin_add_overflow(left, right, &sum)) {
        return sum;
    }
    return Detail::Bound<T>(Detail::IsSumNegative(left, right));
}

template <Integer T, Integer A, Integer B>
constexpr T Sub(A left, B right) {
    T difference{};
    if (!__builtin_sub_overflow(left, right, &difference)) {
        return difference;
    }
    return Detail::Bound<T>(std::cmp_less(left, right));
}

template <Integer T, Integer A, Integer B>
constexpr T Mul(A left, B right) {
    T product{};
    if (!__builtin_mul_overflow(left, right, &product)) {
        return product;
    }
    // An overflowing product has no factor of zero, so its sign is that of the factors'.
    return Detail::Bound<T>(Detail::IsNegative(left) != Detail::IsNegative(right));
}

/// A real number's whole part, toward zero, or the end of `T`'s range that is nearer to it; 0 for a number
/// that is none (NaN). A cast of a real number past the range is undefined, so every real that comes from
/// outside is made whole here, after the rounding that its rule asks for (`std::floor`, `std::ceil`,
/// `std::round`).
template <Integer T, std::floating_point V>
constexpr T Truncate(V value) {
    if (value != value) {
        return 0;
    }
    // The largest values of 64-bit types are not exact as reals: compare against the power of two above them.
    constexpr long double ABOVE_MAX = static_cast<long double>(std::numeric_limits<T>::max()) + 1.0L;
    constexpr long double LOWEST = static_cast<long double>(std::numeric_limits<T>::min());
    const auto wide = static_cast<long double>(value);
    if (wide >= ABOVE_MAX) {
        return std::numeric_limits<T>::max();
    }
    if (wide <= LOWEST - 1.0L) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

}  // namespace Engine::Saturating

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

/// Where the enumerators of `E` are looked for, besides the powers of two. Specialize it for an enumeration
/// with other values. The enumeration needs a fixed underlying type, as every `enum class` has.
template <class E>
struct EnumRange {
    static constexpr int FIRST = -2;
    static constexpr int COUNT = 130;
};

namespace Detail {

struct Enumerator {
    int64_t value;
    std::string_view name;
};

/// The enumerators of one enumeration in ascending order, read from the compiler's spelling of their values.
class EnumTable {
public:
    EnumTable(std::string_view spelling, std::initializer_list<int64_t> values);

    std::span<const Enumerator> All() const { return _enumerators; }
    std::string_view Name(int64_t value) const;
    std::optional<int64_t> Parse(std::string_view name, bool ignoreCase) const;

private:
    std::vector<Enumerator> _enumerators;
};

template <auto... Values>
EnumTable SpellEnum() {
    return EnumTable(__PRETTY_FUNCTION__, {static_cast<int64_t>(Values)...});
}

template <class E, int... Offsets, int... Bits>
EnumTable ProbeEnum(std::integer_sequence<int, Offsets...>, std::integer_sequence<int, Bits...>) {
    return SpellEnum<static_cast<E>(EnumRange<E>::FIRST + Offsets)..., static_cast<E>(1 << Bits)...>();
}

/// Never destroyed: a worker may still name an enumerator, as each line it logs does, while the program's
/// statics go at its exit.
template <class E>
const EnumTable& EnumTableOf() {
    static const EnumTable& table = *new EnumTable(ProbeEnum<E>(
        std::make_integer_sequence<int, EnumRange<E>::COUNT>{}, std::make_integer_sequence<int, 32>{}));
    return table;
}

}  // namespace Detail

template <class E>
concept Enumeration = std::is_enum_v<E>;

/// The enumerator's name; empty for a value that has none.
template <Enumeration E>
std::string_view EnumName(E value) {
    return Detail::EnumTableOf<E>().Name(static_cast<int64_t>(value));
}

/// The enumerator's name, or the number of a value that has none.
template <Enumeration E>
std::string EnumToString(E value) {
    const std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : std::string(name);
}

template <Enumeration E>
bool IsDefined(E value) {
    return !EnumName(value).empty();
}

/// The enumerator called `name`, if there is one.
template <Enumeration E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = true) {
    const std::optional<int64_t> value = Detail::EnumTableOf<E>().Parse(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every enumerator, in ascending order.
template <Enumeration E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const Detail::Enumerator& enumerator : Detail::EnumTableOf<E>().All()) {
        values.push_back(static_cast<E>(enumerator.value));
    }
    return values;
}

}  // namespace Engine

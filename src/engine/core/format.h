#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/date_time.h"
#include "engine/core/enum.h"
#include "engine/core/time_span.h"

namespace Engine {

class Culture;

/// One argument of `Format`: a number, a text, a date, a span, an enumerator, anything with a `ToString()`,
/// or an optional of these (none writes nothing). Booleans read "True" and "False".
class FormatArg {
public:
    /// An integer, with its size so that a negative one can be written in hexadecimal.
    struct Integer {
        uint64_t magnitude;
        bool isNegative;
        int bytes;
    };
    struct Enumerator {
        std::string_view name;
        Integer number;
    };
    using Value = std::variant<std::string, Integer, float, double, Enumerator, DateTime, TimeSpan>;

    FormatArg(std::string text) : _value(std::move(text)) {}
    FormatArg(std::string_view text) : _value(std::string(text)) {}
    FormatArg(const char* text) : _value(std::string(text != nullptr ? text : "")) {}
    FormatArg(char character) : _value(std::string(1, character)) {}
    FormatArg(char16_t character);
    FormatArg(float number) : _value(number) {}
    FormatArg(double number) : _value(number) {}
    FormatArg(DateTime moment) : _value(moment) {}
    FormatArg(TimeSpan span) : _value(span) {}

    template <std::same_as<bool> T>
    FormatArg(T truth) : FormatArg(truth ? "True" : "False") {}

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T number) : _value(ToInteger(number)) {}

    template <Enumeration E>
    FormatArg(E value) : _value(Enumerator{EnumName(value), ToInteger(std::underlying_type_t<E>(value))}) {}

    template <class T>
        requires requires(const T& value) { std::string(value.ToString()); }
    FormatArg(const T& value) : _value(std::string(value.ToString())) {}

    template <class T>
    FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg("")) {}

    std::string Write(std::string_view style, const Culture& culture) const;

private:
    template <class T>
    static Integer ToInteger(T number) {
        const auto bits = static_cast<uint64_t>(number);
        return {number < T{} ? 0 - bits : bits, number < T{}, sizeof(T)};
    }

    Value _value;
};

/// `Format` for arguments that are collected at run time.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);
std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

/// Fills the placeholders `{index[,width][:style]}` of a pattern in the current culture; "{{" and "}}" are
/// braces. Patterns are downloaded, so this never throws: a placeholder that is malformed or has no argument
/// stays as it is.
///
/// Styles of numbers:  N0 F2 P2 D3 X4 x G15 E3 R, or a picture such as 00, 0.##, #,0 or 0.0%;-0.0%
/// Styles of dates:    d D t T g G f F M Y s u o r, or a picture such as yyyyMM, MMMM d or h:mm tt
/// Styles of spans:    c, or a picture such as hh\:mm\:ss
/// Styles of enums:    D and X write the number
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

template <class... Args>
std::string Format(const Culture& culture, std::string_view pattern, const Args&... args) {
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatList(culture, pattern, list);
}

/// One value in one style: `ToText(0.125f, "P2")`.
std::string ToText(const FormatArg& value, std::string_view style = {});
std::string ToText(const FormatArg& value, std::string_view style, const Culture& culture);
std::string ToInvariantText(const FormatArg& value, std::string_view style = {});

}  // namespace Engine

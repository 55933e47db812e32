/*
 * Copies a pattern piece by piece, from brace to brace, and puts an argument's text in place of
 * each placeholder that can be filled. `FormatList` finds the braces, `Fill` reads what stands
 * between them and pads the result, and `FormatArg::Write` lets `Writer` choose the writing by the
 * type that the argument holds. `ToText` and `ToInvariantText` go straight to `Write`, with no
 * pattern. The current culture is fetched once a call, so one text never mixes two.
 */
#include "engine/core/format.h"

#include <algorithm>

#include "engine/core/culture.h"
#include "engine/core/number_format.h"
#include "engine/core/strings.h"
#include "engine/core/time_format.h"

namespace Engine {

namespace {

/// A wider placeholder is taken to be malformed, rather than be given all that memory.
constexpr int MAX_WIDTH = 1000;

struct Writer {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(DateTime moment) const { return Detail::WriteDateTime(moment, style, culture); }
    std::string operator()(TimeSpan span) const { return Detail::WriteTimeSpan(span, style); }

    std::string operator()(FormatArg::Enumerator enumerator) const {
        // True only when the style begins with one of these letters. An enumerator without a name
        // is written as its number in the default style, whatever other style was asked for.
        const bool asksForNumber = style.find_first_of("DdXx") == 0;
        if (asksForNumber || enumerator.name.empty()) {
            return Detail::WriteNumber(enumerator.number, asksForNumber ? style : "", culture);
        }
        return std::string(enumerator.name);
    }

    // Takes what the overloads above do not: `Integer`, `float` and `double`.
    template <class Number>
    std::string operator()(Number number) const {
        return Detail::WriteNumber(number, style, culture);
    }

    std::string_view style;
    const Culture& culture;
};

/// Cuts `separator` and what follows it off `text`, and gives what followed.
std::optional<std::string_view> CutOff(std::string_view& text, char separator) {
    const size_t position = text.find(separator);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tail = text.substr(position + 1);
    text = text.substr(0, position);
    return tail;
}

/// The text for what stands between a pair of braces; none when that is malformed.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArg> args,
                                const Culture& culture) {
    // The style goes first, as it may hold commas of its own: "0,-8:#,0" gives the style "#,0",
    // then the width -8, then the index 0.
    const std::string_view style = CutOff(placeholder, ':').value_or("");
    const std::optional<int> width = Strings::Parse<int>(CutOff(placeholder, ',').value_or("0"));
    const std::optional<size_t> index = Strings::Parse<size_t>(placeholder);
    if (!index || *index >= args.size() || !width || *width < -MAX_WIDTH || *width > MAX_WIDTH) {
        return std::nullopt;
    }
    const std::string text = args[*index].Write(style, culture);
    if (*width == 0) {
        return text;
    }
    // The width counts UTF-16 units, not bytes. A text longer than the width stays whole, and a
    // negative width pads on the right: -5 makes "abc" into "abc" and two spaces.
    const std::string padding(std::max(std::abs(*width) - Strings::Utf16Length(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

FormatArg::FormatArg(char16_t character) : _value(Strings::FromCodePoint(character)) {}

std::string FormatArg::Write(std::string_view style, const Culture& culture) const {
    return std::visit(Writer{style, culture}, _value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    return FormatList(*Culture::Current(), pattern, args);
}

std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
    std::string text;
    while (true) {
        const size_t brace = pattern.find_first_of("{}");
        text += pattern.substr(0, brace);
        if (brace == std::string_view::npos) {
            return text;
        }
        pattern.remove_prefix(brace);

        const size_t next = pattern.find_first_of("{}", 1);
        const bool isPair = next != std::string_view::npos && pattern[0] == '{' && pattern[next] == '}';
        if (const auto filled = isPair ? Fill(pattern.substr(1, next - 1), args, culture) : std::nullopt) {
            // Appended to the result and not to the pattern, so braces within an argument are
            // never read as placeholders.
            text += *filled;
            pattern.remove_prefix(next + 1);
        } else {
            text += pattern[0];
            // A doubled brace is written once, so "{{0}}" gives "{0}". Any other brace is copied
            // alone and the scan goes on behind it, which leaves a malformed placeholder as it
            // was.
            pattern.remove_prefix(next == 1 && pattern[1] == pattern[0] ? 2 : 1);
        }
    }
}

std::string ToText(const FormatArg& value, std::string_view style) {
    return value.Write(style, *Culture::Current());
}

std::string ToText(const FormatArg& value, std::string_view style, const Culture& culture) {
    return value.Write(style, culture);
}

std::string ToInvariantText(const FormatArg& value, std::string_view style) {
    return value.Write(style, Culture::Invariant());
}

}  // namespace Engine

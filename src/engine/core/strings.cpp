/*
 * Implements the UTF-8 helpers on a few shared loops. Work on characters decodes with `Next` and
 * encodes again with `FromCodePoint`, which turns damaged bytes into U+FFFD on the way. The
 * splitting functions share `SplitWith`, which works on bytes, and `Replace` is a split followed
 * by a join. Comparisons that ignore case put both sides through `ToUpper` and then compare the
 * results exactly.
 */
#include "engine/core/strings.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/icu_text.h"
#include "engine/core/lists.h"
#include "engine/core/unicode.h"

namespace Engine::Strings {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr std::string_view ASCII_BLANKS = " \t\n\v\f\r";

/// Reads the character at `position` and moves past it.
char32_t Next(std::string_view text, size_t& position) {
    // The macro moves `position` on by at least one byte even for damaged input, so the loops
    // built on this end. The caller must check that `position` is inside the text.
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text.data(), position, text.size(), character);
    return static_cast<char32_t>(character);
}

// One character gives exactly one character, so the number of characters stays the same, but the
// number of bytes may change.
std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    for (size_t position = 0; position < text.size();) {
        mapped += FromCodePoint(map(Next(text, position)));
    }
    return mapped;
}

// `findSeparator` gets the text that is left and returns an offset into it, or `npos` for the last
// piece. "a,,b" gives "a", "" and "b", or just "a" and "b" when empty pieces are dropped. An empty
// text gives one empty piece with `Keep` and none with `Drop`.
template <class FindSeparator>
std::vector<std::string> SplitWith(std::string_view text, size_t separatorLength, EmptyPieces emptyPieces,
                                   FindSeparator findSeparator) {
    std::vector<std::string> pieces;
    while (true) {
        const size_t end = findSeparator(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || emptyPieces == EmptyPieces::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + separatorLength);
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    return Detail::ToUtf16(Detail::ToIcu(text));
}

std::string FromUtf16(std::u16string_view text) {
    return Detail::ToUtf8(Detail::ToIcu(text));
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    for (size_t position = 0; position < text.size();) {
        codePoints += Next(text, position);
    }
    return codePoints;
}

std::string FromCodePoint(char32_t codePoint) {
    // The append macro below checks nothing, so values past U+10FFFF and lone surrogates, which
    // UTF-8 cannot express, have to be replaced first.
    if (codePoint > UCHAR_MAX_VALUE || Unicode::IsSurrogate(codePoint)) {
        codePoint = REPLACEMENT_CHARACTER;
    }
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    return {bytes, length};
}

int Utf16Length(std::string_view text) {
    int length = 0;
    for (size_t position = 0; position < text.size();) {
        // A character above U+FFFF takes two units, any other takes one.
        length += U16_LENGTH(Next(text, position));
    }
    return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    // Added in 64 bits, so that a huge `length` after a positive `start` cannot overflow. A
    // negative `start` uses up part of the length: -1 and 3 give the first two units.
    const int64_t end = int64_t{start} + length;
    std::string piece;
    int64_t unit = 0;
    for (size_t position = 0; position < text.size() && unit < end;) {
        const char32_t character = Next(text, position);
        const int64_t nextUnit = unit + U16_LENGTH(character);
        // A character must lie wholly inside the range. If "a", an emoji of two units and "b" are
        // cut to two units from 0, the emoji would end at 3, so only "a" is left. From 2, the
        // emoji begins too early at 1, so only "b" is.
        if (unit >= start && nextUnit <= end) {
            piece += FromCodePoint(character);
        }
        unit = nextUnit;
    }
    return piece;
}

std::string Truncate(std::string_view text, int length) {
    return Utf16Substring(text, 0, length);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces emptyPieces) {
    return SplitWith(text, separator.size(), emptyPieces, [separator](std::string_view rest) {
        // An empty separator would be found at offset 0 for ever without using up any text.
        // Reporting `npos` instead gives the whole text as one piece.
        return separator.empty() ? std::string_view::npos : rest.find(separator);
    });
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces emptyPieces) {
    return Split(text, std::string_view(&separator, 1), emptyPieces);
}

std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators,
                                    EmptyPieces emptyPieces) {
    // `find_first_of` matches single bytes, which is why the separator length is 1 and separators
    // have to be ASCII.
    return SplitWith(text, 1, emptyPieces,
                     [separators](std::string_view rest) { return rest.find_first_of(separators); });
}

std::vector<std::string> SplitLines(std::string_view text) {
    // Pairs are merged first, or each would count as two line ends with an empty line between.
    // "a\r\nb\n" becomes "a", "b" and "", and the last is dropped below. The list is never empty
    // here because empty pieces are kept, and an empty text ends up with no lines.
    std::vector<std::string> lines = SplitAtAny(Replace(text, "\r\n", "\n"), "\r\n");
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::string Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string TrimStart(std::string_view text) {
    size_t start = 0;
    // The condition itself moves `position` past the character it tests. `start` follows only once
    // that character has proved to be white space, so it stops in front of the first one that is
    // not.
    for (size_t position = 0; position < text.size() && Unicode::IsWhiteSpace(Next(text, position));) {
        start = position;
    }
    return std::string(text.substr(start));
}

std::string TrimEnd(std::string_view text) {
    // Reads forwards, as the decoder does, and remembers where the last character that is not
    // white space ended. A blank text leaves this at 0.
    size_t end = 0;
    for (size_t position = 0; position < text.size();) {
        if (!Unicode::IsWhiteSpace(Next(text, position))) {
            end = position;
        }
    }
    return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    // A last match must exist, since a first one was found.
    return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

// What is put in is not searched again, so `to` may contain `from`. An empty `from` leaves the
// text as it was.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, &Unicode::ToLower);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, &Unicode::ToUpper);
}

// Damaged bytes become U+FFFD on both sides, so texts that are damaged differently can still count
// as equal.
bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return ToUpper(left) == ToUpper(right);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return ToUpper(text).starts_with(ToUpper(prefix));
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return ToUpper(text).ends_with(ToUpper(suffix));
}

bool ContainsIgnoreCase(std::string_view text, std::string_view piece) {
    return Contains(ToUpper(text), ToUpper(piece));
}

// The order of UTF-8 bytes would differ from this for characters above U+FFFF: U+1F600 begins with
// the unit D83D and so comes before U+FF01, while its bytes come after.
int CompareOrdinal(std::string_view left, std::string_view right) {
    return Lists::Compare(ToUtf16(left), ToUtf16(right));
}

int CompareIgnoreCase(std::string_view left, std::string_view right) {
    return CompareOrdinal(ToUpper(left), ToUpper(right));
}

template <class T>
    requires std::is_arithmetic_v<T>
std::optional<T> Parse(std::string_view text) {
    std::string number = Trim(text, ASCII_BLANKS);
    // `from_chars` takes no leading plus, so one is removed. "+-5" keeps its plus and therefore
    // fails, rather than being read as -5.
    if (number.starts_with('+') && !number.starts_with("+-")) {
        number.erase(0, 1);
    }
    T value{};
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // `stop` catches leftovers as in "12a", `error` catches an empty text or 300 for a `uint8_t`,
    // and the last check refuses "inf" and "nan", which `from_chars` accepts for floating-point
    // types.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <>
std::optional<bool> Parse<bool>(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") {
        return std::nullopt;
    }
    return word == "true";
}

// The body of the template is visible only here, so a type needs a line in this list before other
// code can link against it.
template std::optional<int8_t> Parse(std::string_view);
template std::optional<uint8_t> Parse(std::string_view);
template std::optional<int16_t> Parse(std::string_view);
template std::optional<uint16_t> Parse(std::string_view);
template std::optional<int32_t> Parse(std::string_view);
template std::optional<uint32_t> Parse(std::string_view);
template std::optional<int64_t> Parse(std::string_view);
template std::optional<uint64_t> Parse(std::string_view);
template std::optional<float> Parse(std::string_view);
template std::optional<double> Parse(std::string_view);

}  // namespace Engine::Strings

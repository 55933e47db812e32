#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Helpers for UTF-8 text. Damaged text is never an error: a bad byte reads as U+FFFD. For what the standard
/// library has (`starts_with`, `find`), use that.
namespace Engine::Strings {

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoint(char32_t codePoint);

/// The length in UTF-16 units, which is what limits and masks count.
int Utf16Length(std::string_view text);

/// `length` UTF-16 units from `start`, cut to what there is. A character that the cut would halve is left
/// out.
std::string Utf16Substring(std::string_view text, int start, int length);

/// At most the first `length` UTF-16 units.
std::string Truncate(std::string_view text, int length);

enum class EmptyPieces { Keep, Drop };

std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces emptyPieces = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator,
                               EmptyPieces emptyPieces = EmptyPieces::Keep);

/// Splits at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators,
                                    EmptyPieces emptyPieces = EmptyPieces::Keep);

/// A line ends at a line feed, a carriage return or both. A final line end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

/// Joins texts or integers.
template <class List = std::vector<std::string>>
std::string Join(const List& pieces, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& piece : pieces) {
        joined += before;
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(piece)>>) {
            joined += std::to_string(piece);
        } else {
            joined += piece;
        }
        before = separator;
    }
    return joined;
}

/// Without Unicode white space at the ends.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

/// Without any of the ASCII `characters` at the ends.
std::string Trim(std::string_view text, std::string_view characters);

/// Empty, or only white space.
bool IsBlank(std::string_view text);

bool Contains(std::string_view text, std::string_view piece);

/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Character by character, and alike in every culture.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view text, std::string_view piece);

/// -1, 0 or 1, by UTF-16 units. The order that a reader expects is `Culture::Compare`.
int CompareOrdinal(std::string_view left, std::string_view right);
int CompareIgnoreCase(std::string_view left, std::string_view right);

/// The whole text as a decimal integer or a finite floating-point number with a point. Blanks around it and a
/// leading plus are accepted; anything else, or a value that `T` cannot hold, gives none.
template <class T>
    requires std::is_arithmetic_v<T>
std::optional<T> Parse(std::string_view text);

/// "true" or "false", in any case.
template <>
std::optional<bool> Parse<bool>(std::string_view text);

}  // namespace Engine::Strings

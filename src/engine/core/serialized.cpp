/*
 * Turns text into bools, numbers, strings and enumerators, and returns false for what it cannot
 * read. The `ParseValue` functions write their result only on success, while `ParseEnumText`
 * gathers flags in its output as it goes, so that may hold a part of them after a failure.
 */
#include "engine/core/serialized.h"

#include <charconv>

namespace Engine {

namespace {

std::string_view WithoutBlanks(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const size_t first = text.find_first_not_of(BLANKS);
    return first == std::string_view::npos ? ""
                                           : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::optional<int64_t> ParseEnumerator(const Detail::EnumTable& table, std::string_view text) {
    // The number comes first, while its hyphen is still there: "-1" would otherwise lose its sign
    // below.
    if (int64_t number = 0; ParseValue(text, number)) {
        return number;
    }
    std::string name(WithoutBlanks(text));
    // A name such as "fade-in" is looked up as "fadein".
    std::erase(name, '-');
    return table.Parse(name, true);
}

}  // namespace

bool ParseValue(std::string_view text, bool& value) {
    text = WithoutBlanks(text);
    if (text != "true" && text != "false") {
        return false;
    }
    value = text == "true";
    return true;
}

bool ParseValue(std::string_view text, std::string& value) {
    value = text;
    return true;
}

template <class T>
    requires std::is_arithmetic_v<T>
bool ParseValue(std::string_view text, T& value) {
    text = WithoutBlanks(text);
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up, so "12px" fails, as does "300" for a `uint8_t`.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

// The header only declares the template, so a type missing from this list would not link
// elsewhere.
template bool ParseValue(std::string_view, int8_t&);
template bool ParseValue(std::string_view, uint8_t&);
template bool ParseValue(std::string_view, int16_t&);
template bool ParseValue(std::string_view, uint16_t&);
template bool ParseValue(std::string_view, int32_t&);
template bool ParseValue(std::string_view, uint32_t&);
template bool ParseValue(std::string_view, int64_t&);
template bool ParseValue(std::string_view, uint64_t&);
template bool ParseValue(std::string_view, float&);
template bool ParseValue(std::string_view, double&);

bool Detail::ParseEnumText(const EnumTable& table, std::string_view text, int64_t& value) {
    value = 0;
    // The `<=` gives an empty text, or the end after a last '|', one lookup too. "1|4" reads 1 and
    // 4, which makes 5, and then `start` is 4, past the size of 3.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('|', start), text.size());
        const std::optional<int64_t> flag = ParseEnumerator(table, text.substr(start, end - start));
        if (!flag) {
            return false;
        }
        value |= *flag;
        start = end + 1;
    }
    return true;
}

}  // namespace Engine

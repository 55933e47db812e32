/*
 * Skips white space, then tries a string, a number, a boolean and the fixed tokens in turn at the
 * start of `_rest`. An attempt that fails leaves `_rest` where it was, so the next one sees the
 * same text; when none succeeds, one character is dropped, which guarantees progress. `_text`
 * points either into the source text or into `_unescaped`, so the source must live as long as the
 * lexer is used.
 */
#include "sdk/json/json_lexer.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/strings.h"

namespace Plosk {

namespace {

constexpr std::string_view WHITESPACES = " \t\r\n";

constexpr std::pair<std::string_view, TokenType> OTHER_TOKENS[] = {
    {",", TokenType::Comma},
    {"{", TokenType::OpeningCurlyBracket},
    {"}", TokenType::ClosingCurlyBracket},
    {"[", TokenType::OpeningSquareBracket},
    {"]", TokenType::ClosingSquareBracket},
    {":", TokenType::Colon},
    {"null", TokenType::Null},
};

/// Any other letter stands for itself.
char Unescape(char letter) {
    // The two lists are paired by position: n is at index 2 in both. A quote, backslash or slash
    // is not listed and comes back unchanged.
    constexpr std::string_view LETTERS = "bfnrt";
    constexpr std::string_view CHARACTERS = "\b\f\n\r\t";
    const size_t index = LETTERS.find(letter);
    return index != std::string_view::npos ? CHARACTERS[index] : letter;
}

/// Takes the run of \uXXXX escapes that `text` starts with; a character may be spelled by two of them.
std::optional<std::string> MunchCodeUnits(std::string_view& text) {
    constexpr std::string_view PREFIX = "\\u";
    constexpr size_t DIGIT_COUNT = 4;
    std::u16string units;
    while (text.starts_with(PREFIX)) {
        const std::string_view digits = text.substr(PREFIX.size(), DIGIT_COUNT);
        uint16_t unit = 0;
        const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16).ptr;
        // The conversion stops at the first character that is no hex digit, so an escape with
        // fewer than four is refused, also at the end of the text.
        if (end - digits.data() != DIGIT_COUNT) {
            return std::nullopt;
        }
        units += static_cast<char16_t>(unit);
        text.remove_prefix(PREFIX.size() + DIGIT_COUNT);
    }
    return Engine::Strings::FromUtf16(units);
}

}  // namespace

TokenType JsonLexer::Next() {
    // When only white space is left the search gives npos, which the minimum turns into the
    // remaining length.
    _rest.remove_prefix(std::min(_rest.find_first_not_of(WHITESPACES), _rest.size()));
    if (_rest.empty()) {
        return TokenType::Eof;
    }
    if (TryMunchString()) {
        return TokenType::String;
    }
    if (TryMunchNumber()) {
        return TokenType::Number;
    }
    for (const bool truth : {true, false}) {
        if (TryMunchKeyword(truth ? "true" : "false")) {
            _truth = truth;
            return TokenType::Bool;
        }
    }
    for (const auto& [keyword, type] : OTHER_TOKENS) {
        if (TryMunchKeyword(keyword)) {
            return type;
        }
    }
    _rest.remove_prefix(1);
    return TokenType::Unknown;
}

bool JsonLexer::TryMunchString() {
    if (!_rest.starts_with('"')) {
        return false;
    }
    const std::string_view body = _rest.substr(1);
    const size_t end = body.find_first_of("\\\"");
    // A quote ahead of any backslash means there is nothing to undo. Otherwise the loop below
    // copies the string piece by piece.
    if (end != std::string_view::npos && body[end] == '"') {
        _text = body.substr(0, end);
        _rest = body.substr(end + 1);
        return true;
    }
    _unescaped.clear();
    // Works on its own view: `_rest` moves only once the closing quote is found, so an unclosed
    // string stays whole for `Next`.
    for (std::string_view rest = body; !rest.empty();) {
        if (rest.front() == '"') {
            _rest = rest.substr(1);
            _text = _unescaped;
            return true;
        }
        if (rest.starts_with("\\u")) {
            const std::optional<std::string> characters = MunchCodeUnits(rest);
            if (!characters) {
                break;
            }
            _unescaped += *characters;
        } else if (rest.front() == '\\' && rest.size() > 1) {
            _unescaped += Unescape(rest[1]);
            rest.remove_prefix(2);
        } else {
            _unescaped += rest.front();
            rest.remove_prefix(1);
        }
    }
    return false;
}

bool JsonLexer::TryMunchNumber() {
    if (std::string_view("-0123456789").find(_rest.front()) == std::string_view::npos) {
        return false;
    }
    // The search starts at 1 to step over a leading minus. 1.2.3 is one run, which
    // `Decimal::Parse` refuses, while 1e5 is cut after the 1.
    const std::string_view digits = _rest.substr(0, _rest.find_first_not_of(".0123456789", 1));
    const std::optional<Decimal> number = Decimal::Parse(digits);
    if (!number) {
        return false;
    }
    _number = *number;
    _rest.remove_prefix(digits.size());
    return true;
}

bool JsonLexer::TryMunchKeyword(std::string_view keyword) {
    if (!_rest.starts_with(keyword)) {
        return false;
    }
    _rest.remove_prefix(keyword.size());
    return true;
}

}  // namespace Plosk

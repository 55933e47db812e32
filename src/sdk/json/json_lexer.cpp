#include "sdk/json/json_lexer.h"

#include <algorithm>
#include <charconv>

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
        if (end - digits.data() != DIGIT_COUNT) {
            return std::nullopt;
        }
        units += static_cast<char16_t>(unit);
        text.remove_prefix(PREFIX.size() + DIGIT_COUNT);
    }
    return Engine::Strings::FromUtf16(units);
}

}  // namespace

JsonToken JsonLexer::Next() {
    _rest.remove_prefix(std::min(_rest.find_first_not_of(WHITESPACES), _rest.size()));
    if (_rest.empty()) {
        return {TokenType::Eof};
    }
    if (std::optional<std::string> text = TryMunchString()) {
        return {TokenType::String, std::move(*text)};
    }
    if (const std::optional<Decimal> number = TryMunchNumber()) {
        return {TokenType::Number, *number};
    }
    for (const bool truth : {true, false}) {
        if (TryMunchKeyword(truth ? "true" : "false")) {
            return {TokenType::Bool, truth};
        }
    }
    for (const auto& [keyword, type] : OTHER_TOKENS) {
        if (TryMunchKeyword(keyword)) {
            return {type};
        }
    }
    const char character = _rest.front();
    _rest.remove_prefix(1);
    return {TokenType::Unknown, character};
}

std::optional<std::string> JsonLexer::TryMunchString() {
    if (!_rest.starts_with('"')) {
        return std::nullopt;
    }
    std::string text;
    for (std::string_view rest = _rest.substr(1); !rest.empty();) {
        if (rest.front() == '"') {
            _rest = rest.substr(1);
            return text;
        }
        if (rest.starts_with("\\u")) {
            const std::optional<std::string> characters = MunchCodeUnits(rest);
            if (!characters) {
                break;
            }
            text += *characters;
        } else if (rest.front() == '\\' && rest.size() > 1) {
            text += Unescape(rest[1]);
            rest.remove_prefix(2);
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return std::nullopt;
}

std::optional<Decimal> JsonLexer::TryMunchNumber() {
    if (std::string_view("-0123456789").find(_rest.front()) == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = _rest.substr(0, _rest.find_first_not_of(".0123456789", 1));
    const std::optional<Decimal> number = Decimal::Parse(digits);
    if (number) {
        _rest.remove_prefix(digits.size());
    }
    return number;
}

bool JsonLexer::TryMunchKeyword(std::string_view keyword) {
    if (!_rest.starts_with(keyword)) {
        return false;
    }
    _rest.remove_prefix(keyword.size());
    return true;
}

}  // namespace Plosk

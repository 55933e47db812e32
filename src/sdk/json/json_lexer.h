#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/json/json_value.h"

namespace Plosk {

/// The names appear in the parser's errors.
enum class TokenType {
    String,
    Number,
    Bool,
    Null,
    Comma,
    OpeningCurlyBracket,
    ClosingCurlyBracket,
    OpeningSquareBracket,
    ClosingSquareBracket,
    Colon,
    Unknown,
    Eof,
};

struct JsonToken {
    TokenType Type = TokenType::Eof;
    JsonValue Value;
};

/// Cuts a text into tokens, one at a time. What starts no token, such as a malformed string or number, is an
/// `Unknown` token of one character.
class JsonLexer {
public:
    explicit JsonLexer(std::string_view text) : _rest(text) {}

    JsonToken Next();

private:
    std::optional<std::string> TryMunchString();
    std::optional<Decimal> TryMunchNumber();
    bool TryMunchKeyword(std::string_view keyword);

    std::string_view _rest;
};

}  // namespace Plosk

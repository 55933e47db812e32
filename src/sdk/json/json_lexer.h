#pragma once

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

/// Cuts a text into tokens, one at a time. What starts no token, such as a malformed string or number, is an
/// `Unknown` token of one character. The content of a string, number or boolean token is kept until the next
/// token is taken; a string without escapes is read in place.
class JsonLexer {
public:
    explicit JsonLexer(std::string_view text) : _rest(text) {}

    TokenType Next();

    std::string_view Text() const { return _text; }
    const Decimal& Number() const { return _number; }
    bool Truth() const { return _truth; }

private:
    bool TryMunchString();
    bool TryMunchNumber();
    bool TryMunchKeyword(std::string_view keyword);

    std::string_view _rest;
    std::string_view _text;
    /// The text of a string with escapes, once they are undone.
    std::string _unescaped;
    Decimal _number;
    bool _truth = false;
};

}  // namespace Plosk

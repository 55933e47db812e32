/*
 * Writes JSON straight into `_text`, with one flag, `_hasElements`, to place the commas. Each
 * element passes through `PreCommon`, which writes the comma and key that are due, and sets the
 * flag once it is complete. Lists, maps and records call the same public methods again, so nesting
 * needs no stack.
 */
#include "sdk/json/json_stringer.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Plosk {

namespace {

/// Characters with a short escape, and the letter of each.
constexpr std::string_view ESCAPED_CHARACTERS = "\"\\\b\f\n\r\t";
// Paired by position with the characters above: a line feed is at index 4, as is n.
constexpr std::string_view ESCAPE_LETTERS = "\"\\bfnrt";

}  // namespace

JsonStringer& JsonStringer::OptionalKeyValue(std::string_view key, const JsonValue& value) {
    return value.HasValue() ? KeyValue(key, value) : *this;
}

void JsonStringer::PreCommon(Key key) {
    // Clearing the flag here keeps a comma out after an opening bracket, and between a key and the
    // list or object that is its value.
    if (std::exchange(_hasElements, false)) {
        _text += ',';
    }
    if (key) {
        Append(*key);
        _text += ':';
    }
}

JsonStringer& JsonStringer::DoBeginScope(char bracket, Key key) {
    PreCommon(key);
    _text += bracket;
    return *this;
}

JsonStringer& JsonStringer::EndScope(char bracket) {
    _text += bracket;
    // The closed scope is itself an element of the one around it, so a sibling needs a comma.
    _hasElements = true;
    return *this;
}

JsonStringer& JsonStringer::DoKeyValue(Key key, const JsonValue& value) {
    PreCommon(key);
    // Picks the `Append` overload by the type held, so each alternative of `JsonValue::Content`
    // needs one.
    std::visit([this](const auto& content) { Append(content); }, value.Get());
    _hasElements = true;
    return *this;
}

void JsonStringer::Append(std::monostate) {
    _text += "null";
}

void JsonStringer::Append(bool truth) {
    _text += truth ? "true" : "false";
}

void JsonStringer::Append(int64_t number) {
    _text += std::to_string(number);
}

void JsonStringer::Append(uint64_t number) {
    _text += std::to_string(number);
}

void JsonStringer::Append(double number) {
    if (!std::isfinite(number)) {
        throw std::out_of_range("val");
    }
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    _text += fmt::format("{:.15G}", number);
}

void JsonStringer::Append(const Decimal& number) {
    _text += number.ToString();
}

void JsonStringer::Append(std::string_view text) {
    _text += '"';
    for (const char character : text) {
        if (const size_t escape = ESCAPED_CHARACTERS.find(character); escape != std::string_view::npos) {
            _text += {'\\', ESCAPE_LETTERS[escape]};
        } else if (static_cast<unsigned char>(character) < ' ') {
            _text += fmt::format("\\u{:04x}", static_cast<int>(character));
        } else {
            _text += character;
        }
    }
    _text += '"';
}

void JsonStringer::Append(const JsonList& list) {
    Array();
    for (const JsonValue& element : list) {
        Value(element);
    }
    EndArray();
}

void JsonStringer::Append(const JsonMap& map) {
    Object();
    for (const auto& [key, value] : map) {
        KeyValue(key, value);
    }
    EndObject();
}

void JsonStringer::Append(const JsonValue::Record& record) {
    Object();
    // The record writes only its members, and must close any scope it opens.
    record->WriteObject(*this);
    EndObject();
}

std::string JsonUtil::ToJson(const JsonValue& value) {
    return JsonStringer().Value(value).ToString();
}

}  // namespace Plosk

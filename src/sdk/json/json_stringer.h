#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/json/json_value.h"

namespace Plosk {

/// Appends JSON to a text, with no white space, in the order of the calls. It checks no structure. A number
/// that is not finite throws `std::out_of_range`.
class JsonStringer {
public:
    JsonStringer& Object() { return DoBeginScope('{', std::nullopt); }
    JsonStringer& KeyObject(std::string_view key) { return DoBeginScope('{', key); }
    JsonStringer& EndObject() { return EndScope('}'); }

    JsonStringer& Array() { return DoBeginScope('[', std::nullopt); }
    JsonStringer& KeyArray(std::string_view key) { return DoBeginScope('[', key); }
    JsonStringer& EndArray() { return EndScope(']'); }

    JsonStringer& Null() { return Value(nullptr); }
    JsonStringer& KeyNull(std::string_view key) { return KeyValue(key, nullptr); }

    JsonStringer& Value(const JsonValue& value) { return DoKeyValue(std::nullopt, value); }
    JsonStringer& KeyValue(std::string_view key, const JsonValue& value) { return DoKeyValue(key, value); }
    /// Writes nothing at all for an absent value.
    JsonStringer& OptionalKeyValue(std::string_view key, const JsonValue& value);

    const std::string& ToString() const { return _text; }
    /// Starts again, keeping the room of the text.
    void Clear() {
        _text.clear();
        _hasElements = false;
    }

private:
    using Key = std::optional<std::string_view>;

    void PreCommon(Key key);
    JsonStringer& DoBeginScope(char bracket, Key key);
    JsonStringer& EndScope(char bracket);
    JsonStringer& DoKeyValue(Key key, const JsonValue& value);

    void Append(std::monostate);
    void Append(bool truth);
    void Append(int64_t number);
    void Append(uint64_t number);
    void Append(double number);
    void Append(const Decimal& number);
    void Append(std::string_view text);
    void Append(const JsonList& list);
    void Append(const JsonMap& map);
    void Append(const JsonValue::Record& record);

    std::string _text;
    /// Whether the next element needs a comma before it.
    bool _hasElements = false;
};

namespace JsonUtil {
std::string ToJson(const JsonValue& value);
}

}  // namespace Plosk

#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/enum.h"
#include "sdk/json/decimal.h"

namespace Plosk {

class JsonStringer;
class JsonValue;

/// A record that writes itself as a JSON object.
class ISerializableJsonObject {
public:
    virtual ~ISerializableJsonObject() = default;

    /// Writes the members into an object that the caller opens and closes.
    virtual void WriteObject(JsonStringer& json) const = 0;
};

using JsonList = std::vector<JsonValue>;
/// The members of an object, in order.
using JsonMap = std::vector<std::pair<std::string, JsonValue>>;

/// A plain value that can be written as JSON, or nothing. Enumerators and dates become texts; an exception
/// becomes an object of its type's name ("t") and its message ("m"); lists and maps with text keys are
/// copied.
class JsonValue {
public:
    using Record = std::shared_ptr<const ISerializableJsonObject>;
    using Content = std::variant<std::monostate, bool, int64_t, uint64_t, double, Decimal, std::string,
                                 JsonList, JsonMap, Record>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(std::nullopt_t) {}
    JsonValue(const char* text);
    JsonValue(std::string text) : _content(std::move(text)) {}
    JsonValue(std::string_view text) : _content(std::string(text)) {}
    JsonValue(char character) : _content(std::string(1, character)) {}
    JsonValue(double number) : _content(number) {}
    JsonValue(Decimal number) : _content(number) {}
    JsonValue(Engine::DateTime moment);
    JsonValue(const std::exception& error);
    JsonValue(JsonList list) : _content(std::move(list)) {}
    JsonValue(JsonMap map) : _content(std::move(map)) {}

    template <std::integral T>
    JsonValue(T number) {
        if constexpr (std::same_as<T, bool> || std::same_as<T, uint64_t>) {
            _content = number;
        } else {
            _content = static_cast<int64_t>(number);
        }
    }

    template <Engine::Enumeration E>
    JsonValue(E value) : _content(Engine::EnumToString(value)) {}

    template <std::derived_from<ISerializableJsonObject> T>
    JsonValue(const T& record) : _content(Record(std::make_shared<T>(record))) {}

    template <class T>
    JsonValue(const std::optional<T>& value) : JsonValue(value ? JsonValue(*value) : JsonValue()) {}

    template <class T>
    JsonValue(const std::vector<T>& list) : _content(JsonList(list.begin(), list.end())) {}

    template <class Map>
        requires std::same_as<typename Map::key_type, std::string>
    JsonValue(const Map& map) {
        JsonMap& members = _content.emplace<JsonMap>();
        for (const auto& [key, value] : map) {
            members.emplace_back(key, value);
        }
    }

    /// Holds a text from now on, in the room of the text it held.
    void SetText(std::string_view text) {
        if (std::string* held = std::get_if<std::string>(&_content)) {
            held->assign(text);
        } else {
            _content.emplace<std::string>(text);
        }
    }

    bool HasValue() const { return !std::holds_alternative<std::monostate>(_content); }
    const Content& Get() const { return _content; }

    /// The content if it is a `T`, otherwise null.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&_content);
    }

private:
    Content _content;
};

}  // namespace Plosk

/*
 * Turns SDK records into readable text and provides the helpers for JSON maps that keep their
 * members in insertion order. ToString has the derived record write its own members, and a record
 * may pass them through WriteMembers to drop empty texts.
 */
#include "sdk/bridge/record.h"

#include "engine/core/strings.h"
#include "engine/core/type.h"
#include "sdk/json/json_stringer.h"

namespace Plosk {

std::string Record::ToString() const {
    JsonStringer json;
    WriteObject(json.Object());
    // typeid on the dereferenced object gives the derived record's type, not Record.
    return "#" + Strings::Replace(Type::From(typeid(*this)).FullName(), "::", ".") +
           json.EndObject().ToString();
}

void Record::WriteMembers(JsonStringer& json, const JsonMap& members, EmptyTexts emptyTexts) {
    for (const auto& [key, value] : members) {
        // Null for a value that is no text, so a zero or false is still written.
        const std::string* text = value.As<std::string>();
        if (emptyTexts == EmptyTexts::Write || text == nullptr || !text->empty()) {
            json.OptionalKeyValue(key, value);
        }
    }
}

const JsonValue* FindMember(const JsonMap& map, std::string_view key) {
    const auto member = std::ranges::find(map, key, &JsonMap::value_type::first);
    return member != map.end() ? &member->second : nullptr;
}

void AddMember(JsonMap& map, const std::string& key, JsonValue value) {
    if (FindMember(map, key) != nullptr) {
        throw std::invalid_argument("Duplicate key " + key);
    }
    map.emplace_back(key, std::move(value));
}

}  // namespace Plosk

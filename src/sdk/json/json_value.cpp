/*
 * Builds values from C strings, dates and exceptions.
 */
#include "sdk/json/json_value.h"

#include "engine/core/format.h"
#include "engine/core/type.h"

namespace Plosk {

JsonValue::JsonValue(const char* text) {
    // A null pointer leaves the value empty, which is written as null.
    if (text != nullptr) {
        _content = std::string(text);
    }
}

JsonValue::JsonValue(Engine::DateTime moment) : _content(Engine::ToInvariantText(moment)) {}

JsonValue::JsonValue(const std::exception& error) {
    JsonMap& members = _content.emplace<JsonMap>();
    // `typeid` on the reference gives the thrown object's own type, not `std::exception`.
    members.emplace_back("t", Engine::Type::From(typeid(error)).Name());
    if (*error.what() != '\0') {
        members.emplace_back("m", error.what());
    }
}

}  // namespace Plosk

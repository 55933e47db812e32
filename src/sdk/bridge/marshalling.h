#pragma once

// The conversions that all bridges share.

#include "sdk/bridge/record.h"
#include "sdk/json/json_parser.h"

namespace Plosk {

/// Something that an operation or a record needs is missing.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& name) : invalid_argument("Value cannot be null: " + name) {}
};

template <class T>
void RequireArgument(const T& argument, const char* name) {
    if (!argument) {
        throw ArgumentNullError(name);
    }
}

/// The JSON text of a value. What is absent stays absent, or gives the empty text.
OptionalText JsonArg(const JsonValue& value);
std::string JsonOrEmpty(const JsonValue& value);

/// Empty for what is missing.
std::string TextOf(const JsonResult& json);
/// Throws `ArgumentNullError` when the member is missing.
std::string RequiredText(const JsonResult& json, const char* key);
TextMap TextMapOf(const JsonResult& json);
/// Throws `std::invalid_argument` for anything but an object.
JsonMap MapOf(const JsonResult& json);
/// The kind and the message of a plug-in's error object; none for anything but an object.
OptionalError ErrorFromJsonObject(const JsonResult& json);

}  // namespace Plosk

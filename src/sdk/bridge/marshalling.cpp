#include "sdk/bridge/marshalling.h"

#include "engine/core/format.h"
#include "sdk/json/json_stringer.h"

namespace Plosk {

OptionalText JsonArg(const JsonValue& value) {
    return value.HasValue() ? OptionalText(JsonUtil::ToJson(value)) : std::nullopt;
}

std::string JsonOrEmpty(const JsonValue& value) {
    return JsonArg(value).value_or("");
}

std::string TextOf(const JsonResult& json) {
    return json.AsString().value_or("");
}

std::string RequiredText(const JsonResult& json, const char* key) {
    const OptionalText text = json[key].AsString();
    RequireArgument(text, key);
    return *text;
}

TextMap TextMapOf(const JsonResult& json) {
    TextMap texts;
    for (const auto& [key, member] : json.AsDictionary()) {
        texts[key] = TextOf(member);
    }
    return texts;
}

JsonMap MapOf(const JsonResult& json) {
    if (!json.IsObject()) {
        throw std::invalid_argument(Format("Expected an object, got {0}", AJson::Type(json)));
    }
    return *AJson::ToObject(json).As<JsonMap>();
}

OptionalError ErrorFromJsonObject(const JsonResult& json) {
    if (!json.IsObject()) {
        return std::nullopt;
    }
    return PluginError(TextOf(json["t"]) + ": " + TextOf(json["m"]));
}

}  // namespace Plosk

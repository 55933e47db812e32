/*
 * Turns the loosely typed values of an analytics event into JSON, and that JSON into log text.
 * ToJsonMap passes each value to ToJsonValue, which tries a fixed list of types until one fits.
 * Nested data and mixed lists lead back into the same functions, so they convert to any depth.
 */
#include "sdk/revenue/analytics_data.h"

#include <cmath>
#include <map>
#include <type_traits>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/logging/log.h"
#include "sdk/json/json_stringer.h"

namespace Taviolo {
namespace {

using Plosk::JsonValue;

// Declared ahead of its body because Convert calls it for an `Any` inside a list, while it calls
// Convert in turn.
JsonValue ToJsonValue(const Any& value);

template <class T>
JsonValue Convert(const T& value) {
    if constexpr (std::same_as<T, Any>) {
        return ToJsonValue(value);
    } else if constexpr (std::same_as<T, AnalyticsData>) {
        return ToJsonMap(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON holds no NaN nor infinity; a share or a sum from outside that is one goes as null, rather than
        // failing the event, and the flow that logs it, as it is written.
        return std::isfinite(value) ? JsonValue(value) : JsonValue();
    } else {
        return value;
    }
}

/// Takes a `T`, an optional one or a list of them.
template <class T>
bool TryConvert(const Any& value, JsonValue& json) {
    if (const std::optional<T> single = value.TryAs<T>()) {
        json = Convert(*single);
    } else if (const auto optional = value.TryAs<std::optional<T>>()) {
        json = *optional ? Convert(**optional) : JsonValue();
    } else if (const auto list = value.TryAs<std::vector<T>>()) {
        json = Lists::Transform(*list, Convert<T>);
    } else {
        return false;
    }
    return true;
}

template <class... Types>
bool TryConvertAsOneOf(const Any& value, JsonValue& json) {
    // The fold stops at the first type that fits, so `json` is written at most once.
    return (TryConvert<Types>(value, json) || ...);
}

JsonValue ToJsonValue(const Any& value) {
    // The elements of a mixed list may each have another type, so each goes through ToJsonValue by
    // itself.
    if (const auto mixed = value.TryAs<std::vector<Any>>()) {
        return Lists::Transform(*mixed, Convert<Any>);
    }
    JsonValue json;
    // An empty value becomes null without an error; the error is only for a value that matches
    // none of the types.
    if (value && !TryConvertAsOneOf<std::string, int64_t, uint64_t, int32_t, uint32_t, bool, float, double,
                                    DateTime, AnalyticsData, OrderedMap<std::string, std::string>,
                                    std::map<std::string, std::string>>(value, json)) {
        Log::Error(LogCategory::KelvoSdk, "Analytics data cannot hold a {0}", value.TypeName());
    }
    return json;
}

}  // namespace

Plosk::JsonMap ToJsonMap(const AnalyticsData& data) {
    Plosk::JsonMap json;
    for (const auto& [key, value] : data) {
        json.emplace_back(key, ToJsonValue(value));
    }
    return json;
}

std::string DataToString(const JsonValue& data) {
    if (const auto* map = data.As<Plosk::JsonMap>()) {
        std::string text;
        for (const auto& [key, value] : *map) {
            // Each entry brings its own trailing separator, also when nested: A holding a map with
            // B = 1 gives "{A : {B : 1 },  }, ".
            text += "{" + key + " : " + DataToString(value) + " }, ";
        }
        return text;
    }
    if (const auto* list = data.As<Plosk::JsonList>()) {
        return "[" + Strings::Join(Lists::Transform(*list, DataToString), ", ") + "]";
    }
    if (const auto* truth = data.As<bool>()) {
        return ToText(*truth);
    }
    // A string goes in without quotes; numbers and null take their JSON form.
    const auto* text = data.As<std::string>();
    return text != nullptr ? *text : Plosk::JsonUtil::ToJson(data);
}

}  // namespace Taviolo

#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/json/json_value.h"

/// The revenue SDK: thin bridges to the phone's plug-ins.
namespace Plosk {

using namespace Engine;

/// For where a plug-in tells null from empty.
using OptionalText = std::optional<std::string>;
using OptionalMap = std::optional<JsonMap>;
using TextMap = std::map<std::string, std::string>;

/// A failure that a plug-in reports in a message. It is carried, not thrown.
class PluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using OptionalError = std::optional<PluginError>;

/// What an event of the SDK carries. A text that the plug-in left out is empty.
class Record : public ISerializableJsonObject {
public:
    /// "#", the type's full name and the record as JSON.
    std::string ToString() const;

protected:
    /// Whether an empty text counts as absent, for the records that read a text the plug-in left out as
    /// empty.
    enum class EmptyTexts { Omit, Write };

    /// Writes the members in order, but for those that are absent, and empty texts unless told to.
    static void WriteMembers(JsonStringer& json, const JsonMap& members,
                             EmptyTexts emptyTexts = EmptyTexts::Omit);
};

/// Null when the map lacks the key.
const JsonValue* FindMember(const JsonMap& map, std::string_view key);
/// Throws when the map has the key already.
void AddMember(JsonMap& map, const std::string& key, JsonValue value);

}  // namespace Plosk

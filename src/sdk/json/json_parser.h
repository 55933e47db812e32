#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string_view>

#include "sdk/json/json_result.h"

/// Reads the JSON that the plug-ins write: an object or an array, whose numbers have no exponent. Anything
/// else throws `std::invalid_argument`.
namespace Plosk::AJson {

/// Deeper documents are refused.
inline constexpr int MAX_DEPTH = 64;
/// Larger files are refused.
inline constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{16} << 20;

JsonResult ParseString(std::string_view text);
JsonResult ParseBuffer(std::span<const char> bytes);
JsonResult ParseStream(std::istream& stream);
JsonResult ParseFile(const std::filesystem::path& path);

/// "none", "null", "object", "array", "string", "number" or "boolean".
std::string_view Type(const JsonResult& json);
/// The document as plain values. Of members with one name, the first.
JsonValue ToObject(const JsonResult& json);

}  // namespace Plosk::AJson

namespace Plosk {

/// Reads one text after another into the same room, so that a document like the last allocates nothing,
/// for a plug-in's messages that come again and again. The room is reused only when no result of the last
/// document is still held; otherwise the next document gets room of its own.
class JsonReader {
public:
    /// As `AJson::ParseString`.
    JsonResult Parse(std::string_view text);

private:
    std::shared_ptr<std::vector<JsonNode>> _nodes;
};

}  // namespace Plosk

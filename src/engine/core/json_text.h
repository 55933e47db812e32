#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

/// JSON read from a file or a download. The library reads any depth, but copying, comparing or writing a
/// value recurses once a level, and a value a few thousand levels deep (a file of a few kilobytes) overflows
/// the stack. So a text is measured before it is read, and one that nests deeper than the game ever writes or
/// downloads is as malformed as one that does not parse.
namespace Engine::JsonText {

/// The deepest that arrays and objects nest in a text that reads.
inline constexpr int MAX_DEPTH = 64;

/// Whether the arrays and objects of `text` nest no deeper than `MAX_DEPTH`, counted without reading them.
bool IsShallow(std::string_view text);

/// As `nlohmann::json::parse`: a text that is malformed or nests too deep throws
/// `nlohmann::json::parse_error`.
nlohmann::json Parse(std::string_view text);

/// Never throws: a discarded value for a text that is malformed or nests too deep.
nlohmann::json TryParse(std::string_view text);

}  // namespace Engine::JsonText

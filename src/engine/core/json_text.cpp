#include "engine/core/json_text.h"

#include <string>

namespace Engine::JsonText {

namespace {

/// The library's own number for a text that does not parse.
constexpr int PARSE_ERROR_ID = 101;

}  // namespace

bool IsShallow(std::string_view text) {
    // A quotation mark always opens or closes a string, as the library reads it, so the brackets outside
    // strings are exactly those that it nests; a text with others fails to read where they stand.
    int depth = 0;
    bool isInString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (isInString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                isInString = false;
            }
        } else if (c == '"') {
            isInString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json Parse(std::string_view text) {
    if (!IsShallow(text)) {
        throw nlohmann::json::parse_error::create(
            PARSE_ERROR_ID, 0, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels", nullptr);
    }
    return nlohmann::json::parse(text);
}

nlohmann::json TryParse(std::string_view text) {
    return IsShallow(text) ? nlohmann::json::parse(text, nullptr, false)
                           : nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace Engine::JsonText

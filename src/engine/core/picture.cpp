/*
 * Splits a format picture into tokens from left to right, taking one quoted text, escaped
 * character, symbol run or plain character per pass.
 */
#include "engine/core/picture.h"

#include <algorithm>

namespace Engine::Detail {

std::vector<PictureToken> ReadPicture(std::string_view picture, std::string_view symbols) {
    std::vector<PictureToken> tokens;
    while (!picture.empty()) {
        const char first = picture.front();
        size_t length = 1;
        if (first == '\'' || first == '"') {
            // An unclosed quote takes all the rest. For `'de' M`, `close` is 3, the text is "de"
            // and four characters are used up.
            const size_t close = std::min(picture.find(first, 1), picture.size());
            tokens.push_back({.text = std::string(picture.substr(1, close - 1))});
            length = close + 1;
        } else if (first == '\\') {
            tokens.push_back({.text = std::string(picture.substr(1, 1))});
            length = 2;
        } else if (symbols.find(first) != std::string_view::npos) {
            length = std::min(picture.find_first_not_of(first), picture.size());
            tokens.push_back({.symbol = first, .count = static_cast<int>(length)});
        } else {
            tokens.push_back({.text = std::string(1, first)});
        }
        // An unclosed quote or a final backslash gives a length one past the end, hence the limit.
        picture.remove_prefix(std::min(length, picture.size()));
    }
    return tokens;
}

}  // namespace Engine::Detail

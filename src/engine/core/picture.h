#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Detail {

/// A piece of a picture such as "0.##" or "d 'de' MMMM": a run of one special character, or plain text.
struct PictureToken {
    /// Zero for plain text.
    char symbol = 0;
    int count = 0;
    std::string text;
};

/// Characters other than `symbols`, those in quotes and one after a backslash are plain text.
std::vector<PictureToken> ReadPicture(std::string_view picture, std::string_view symbols);

}  // namespace Engine::Detail

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/text_style.h"

namespace Engine {

/// What the open tags say about a character.
struct CharacterStyle {
    static constexpr int NO_LINK = -1;

    float size = 0;
    std::optional<Color> color;
    int link = NO_LINK;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool noBreak = false;
};

/// A text with its tags taken out and turned into styles.
struct RichText {
    struct Character {
        char32_t code;
        size_t sourceOffset;
        size_t style;
    };

    /// Never fails: a faulty tag stays in the text, and faulty UTF-8 becomes U+FFFD.
    static RichText Parse(std::string_view source, const TextStyle& base);
    /// The same into `text`, whose lists keep their room.
    static void ParseInto(std::string_view source, const TextStyle& base, RichText& text);

    std::string PlainText() const;

    std::vector<Character> characters;
    std::vector<CharacterStyle> styles;
    std::vector<std::string> linkIds;
};

}  // namespace Engine

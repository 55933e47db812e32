/*
 * Turns a name or an emoji into its code points, and shapes those with the emoji font to get a
 * picture. ASCII input is looked up in a table of ICU names; other input is read as UTF-8 and must
 * begin with an emoji character.
 */
#include "engine/text/emoji.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>

#include "engine/text/font_face.h"
#include "engine/text/font_library.h"

namespace Engine {
namespace {

using NameTable = std::map<std::string, char32_t, std::less<>>;

// ICU finds a character by its name only by walking all names, so the few that matter are listed once.
NameTable ListEmojiNames() {
    constexpr std::pair<UChar32, UChar32> BLOCKS[] = {{0x203C, 0x3299}, {0x1F004, 0x1FAFF}};
    constexpr int MAX_NAME_LENGTH = 128;
    NameTable names;
    for (const auto& [first, last] : BLOCKS) {
        for (UChar32 code = first; code <= last; ++code) {
            if (!u_hasBinaryProperty(code, UCHAR_EMOJI)) {
                continue;
            }
            // Zeroed, and one byte longer than ICU is told, so that the name is terminated even
            // when cut short.
            char name[MAX_NAME_LENGTH] = {};
            UErrorCode status = U_ZERO_ERROR;
            u_charName(code, U_UNICODE_CHAR_NAME, name, MAX_NAME_LENGTH - 1, &status);
            names.emplace(name, code);
        }
    }
    return names;
}

std::u32string FindByName(std::string_view name) {
    static const NameTable NAMES = ListEmojiNames();
    std::string key(name);
    // Brings the name into the form of ICU's names: "fox_face" becomes "FOX FACE".
    std::ranges::transform(key, key.begin(),
                           [](unsigned char letter) { return letter == '_' ? ' ' : std::toupper(letter); });
    const auto found = NAMES.find(key);
    if (found == NAMES.end()) {
        return {};
    }
    return {found->second, EMOJI_SELECTOR};
}

}  // namespace

std::u32string FindEmoji(std::string_view nameOrEmoji) {
    // Digits have the emoji property too, but are taken as names here, so "1" finds nothing.
    if (std::ranges::all_of(nameOrEmoji, [](unsigned char letter) { return letter < 0x80; })) {
        return FindByName(nameOrEmoji);
    }
    const auto text = icu::UnicodeString::fromUTF8(nameOrEmoji);
    if (!u_hasBinaryProperty(text.char32At(0), UCHAR_EMOJI)) {
        return {};
    }
    std::u32string emoji;
    // Steps by whole code points, as a character beyond U+FFFF takes two UTF-16 units.
    for (int32_t index = 0; index < text.length(); index = text.moveIndex32(index, 1)) {
        emoji.push_back(static_cast<char32_t>(text.char32At(index)));
    }
    // A lone character gets the selector that asks for its emoji form; a longer sequence stays as
    // given.
    if (emoji.size() == 1) {
        emoji.push_back(EMOJI_SELECTOR);
    }
    return emoji;
}

Bitmap RenderEmoji(const std::u32string& emoji) {
    FontFace& face = FontLibrary::Instance().EmojiFace();
    const std::vector<FontFace::Glyph> glyphs = face.Shape(emoji, "en");
    if (glyphs.empty() || !face.IsColor()) {
        return {};
    }
    // Only the first glyph is drawn, so a sequence shows whole only if the font joins it into one.
    return face.RenderColor(glyphs.front().id);
}

}  // namespace Engine

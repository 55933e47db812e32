/*
 * Picks the installed face that draws a character: for some punctuation the language's East Asian
 * face, then the family's own, then a fallback. The own and East Asian faces are remembered for
 * each pairing of bold and italic in mutable tables, which fill as a const Font is used. FaceFor
 * and EastAsianFace call each other.
 */
#include "engine/text/font.h"

#include <unicode/uchar.h>

#include <string_view>
#include <utility>

#include "engine/core/app_static.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"

namespace Engine {
namespace {

constexpr const char* DEFAULT_FAMILY = "Noto Sans";
constexpr char32_t HANGUL_GA = U'\uAC00';
constexpr char32_t IDEOGRAPH_ONE = U'\u4E00';

bool IsLanguage(std::string_view language, std::string_view code) {
    // "zh" matches "zh", "zh-Hant" and "zh_TW", but not a longer word such as "zhx".
    return language == code || (language.starts_with(code) && language.size() > code.size() &&
                                (language[code.size()] == '-' || language[code.size()] == '_'));
}

bool IsKorean(std::string_view language) {
    return IsLanguage(language, "ko");
}

bool IsEastAsian(std::string_view language) {
    return IsLanguage(language, "zh") || IsLanguage(language, "ja") || IsKorean(language);
}

// Punctuation that a Latin face draws narrow and on its own baseline, and East Asian faces in the forms
// their languages set: quotes, the ellipsis, the middle dot, dashes.
bool HasEastAsianForm(char32_t character) {
    const auto code = static_cast<UChar32>(character);
    return u_ispunct(code) != 0 && u_getIntPropertyValue(code, UCHAR_EAST_ASIAN_WIDTH) == U_EA_AMBIGUOUS;
}

AppStatic<Ref<Font>> s_defaultFont;

}  // namespace

Font::Font(std::string family, std::string language)
    : _family(std::move(family)), _language(std::move(language)) {}

Ref<Font> Font::Default() {
    if (!*s_defaultFont) {
        *s_defaultFont = New<Font>(DEFAULT_FAMILY);
    }
    return *s_defaultFont;
}

bool Font::HasGlyph(char32_t character) const {
    // FaceFor returns the own face even when no face has the character, so the result must be
    // asked again.
    return FaceFor(character, false, false).HasGlyph(character);
}

FontFace& Font::FaceFor(char32_t character, bool bold, bool italic) const {
    if (HasEastAsianForm(character)) {
        if (FontFace* eastAsian = EastAsianFace(bold, italic); eastAsian && eastAsian->HasGlyph(character)) {
            return *eastAsian;
        }
    }
    // A reference to the table's slot, so that the assignment below is remembered.
    FontFace*& own = _ownFaces[bold][italic];
    if (own == nullptr) {
        own = &FontLibrary::Instance().BestFace({_family, _language, bold, italic});
    }
    if (own->HasGlyph(character)) {
        return *own;
    }
    // Depends on the character, so it is not kept in the table.
    FontFace* fallback = FontLibrary::Instance().FallbackFace({_family, _language, bold, italic}, character);
    return fallback != nullptr ? *fallback : *own;
}

FontFace* Font::EastAsianFace(bool bold, bool italic) const {
    if (!IsEastAsian(_language)) {
        return nullptr;
    }
    // The flag is set apart from the face, so that a search that found none is not repeated.
    if (!std::exchange(_hasLookedForEastAsianFace[bold][italic], true)) {
        // Neither sample is punctuation, so FaceFor does not come back here and the recursion
        // ends.
        const char32_t sample = IsKorean(_language) ? HANGUL_GA : IDEOGRAPH_ONE;
        FontFace& face = FaceFor(sample, bold, italic);
        _eastAsianFaces[bold][italic] = face.HasGlyph(sample) ? &face : nullptr;
    }
    return _eastAsianFaces[bold][italic];
}

}  // namespace Engine

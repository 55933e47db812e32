#include "engine/text/font.h"

#include "engine/core/app_static.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"

namespace Engine {
namespace {

constexpr const char* DEFAULT_FAMILY = "Noto Sans";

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
    return FaceFor(character, false, false).HasGlyph(character);
}

FontFace& Font::FaceFor(char32_t character, bool bold, bool italic) const {
    FontFace*& own = _ownFaces[bold][italic];
    if (own == nullptr) {
        own = &FontLibrary::Instance().BestFace({_family, _language, bold, italic});
    }
    if (own->HasGlyph(character)) {
        return *own;
    }
    FontFace* fallback = FontLibrary::Instance().FallbackFace({_family, _language, bold, italic}, character);
    return fallback != nullptr ? *fallback : *own;
}

}  // namespace Engine

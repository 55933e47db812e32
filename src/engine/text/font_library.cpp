#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>

#include <span>
#include <stdexcept>

#include "engine/text/font_face.h"

#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TAVIOLO_LEAK_CHECKED 1
#endif

namespace Engine {
namespace {

/// fontconfig keeps a pattern's elements by their offset from the pattern rather than by a pointer, so the
/// leak checker, which follows pointers, takes the patterns that it caches for the life of the process for
/// leaks. Suppressing those at the end costs each process the symbols of its whole binary, for nothing that
/// could be mended here, so what fontconfig allocates while one of these lives is left out of the check.
class OutOfLeakCheck {
public:
#ifdef TAVIOLO_LEAK_CHECKED
    OutOfLeakCheck() { __lsan_disable(); }
    ~OutOfLeakCheck() { __lsan_enable(); }
#else
    OutOfLeakCheck() = default;
#endif
    OutOfLeakCheck(const OutOfLeakCheck&) = delete;
    OutOfLeakCheck& operator=(const OutOfLeakCheck&) = delete;
};

using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;

const FcChar8* AsFcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

Pattern PatternFor(const FontLibrary::Query& query) {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFcText(query.family));
    FcPatternAddString(pattern.get(), FC_LANG, AsFcText(query.language));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, query.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, query.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

bool Covers(const FcPattern* font, char32_t character) {
    FcCharSet* characters = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, character) != 0;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static auto* library = new FontLibrary;
    return *library;
}

FontFace& FontLibrary::BestFace(const Query& query) {
    FontFace*& face = _bestFaces[query];
    if (face == nullptr) {
        [[maybe_unused]] const OutOfLeakCheck fontconfig;
        FcResult result = FcResultNoMatch;
        const Pattern match(FcFontMatch(nullptr, PatternFor(query).get(), &result), FcPatternDestroy);
        if (!match) {
            throw std::runtime_error("No font is installed that could stand for " + query.family);
        }
        face = &Open(match.get());
    }
    return *face;
}

FontFace* FontLibrary::FallbackFace(const Query& query, char32_t character) {
    FcFontSet*& fonts = _fallbacks[query];
    if (fonts == nullptr) {
        [[maybe_unused]] const OutOfLeakCheck fontconfig;
        FcResult result = FcResultNoMatch;
        fonts = FcFontSort(nullptr, PatternFor(query).get(), FcFalse, nullptr, &result);
    }
    if (fonts == nullptr) {
        return nullptr;
    }
    for (const FcPattern* font : std::span(fonts->fonts, static_cast<size_t>(fonts->nfont))) {
        if (Covers(font, character)) {
            return &Open(font);
        }
    }
    return nullptr;
}

FontFace& FontLibrary::EmojiFace() {
    return BestFace({.family = "Noto Color Emoji", .language = "und-zsye"});
}

FontFace& FontLibrary::Open(const FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const std::string path = file != nullptr ? reinterpret_cast<const char*>(file) : "";
    std::unique_ptr<FontFace>& face = _faces[{path, index}];
    if (!face) {
        face = std::make_unique<FontFace>(path, index);
    }
    return *face;
}

}  // namespace Engine

#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>

struct _FcFontSet;
struct _FcPattern;

namespace Engine {

class FontFace;

/// Finds the installed fonts through fontconfig. It keeps every face it has opened for the life of the
/// process.
class FontLibrary {
public:
    struct Query {
        std::string family;
        std::string language;
        bool bold = false;
        bool italic = false;

        auto operator<=>(const Query&) const = default;
    };

    static FontLibrary& Instance();

    /// Throws when no font at all is installed.
    FontFace& BestFace(const Query& query);

    /// The closest face that has the character, or null.
    FontFace* FallbackFace(const Query& query, char32_t character);

    FontFace& EmojiFace();

private:
    FontLibrary() = default;

    FontFace& Open(const _FcPattern* font);

    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> _faces;
    std::map<Query, FontFace*> _bestFaces;
    std::map<Query, _FcFontSet*> _fallbacks;
};

}  // namespace Engine

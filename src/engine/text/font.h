#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/ref.h"

namespace Engine {

class FontFace;

/// A family of installed fonts. What the family lacks comes from the other installed fonts, in the forms
/// that the language prefers. No file is opened until a text needs it.
class Font final : public Asset {
public:
    explicit Font(std::string family, std::string language = "en");

    static Ref<Font> Default();

    const std::string& Family() const { return _family; }
    const std::string& Language() const { return _language; }

    /// Whether the family or a fallback can show the character.
    bool HasGlyph(char32_t character) const;

    /// The face that shows the character: the family's own when none does. Faces are never freed. In
    /// Chinese, Japanese and Korean, punctuation that those languages set in their own forms, as quotes,
    /// the ellipsis and the middle dot, comes from the language's face wherever the family has it too.
    FontFace& FaceFor(char32_t character, bool bold, bool italic) const;

private:
    /// The face that writes the language's own script, if it is Chinese, Japanese or Korean.
    FontFace* EastAsianFace(bool bold, bool italic) const;

    std::string _family;
    std::string _language;
    mutable FontFace* _ownFaces[2][2] = {};
    mutable FontFace* _eastAsianFaces[2][2] = {};
    mutable bool _hasLookedForEastAsianFace[2][2] = {};
};

}  // namespace Engine

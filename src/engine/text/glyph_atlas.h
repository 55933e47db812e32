#pragma once

#include <map>
#include <set>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

class FontFace;

/// Keeps the glyphs that have been drawn. Letters of all fonts are packed into shared pages as distance
/// fields, which serve every size; each colour glyph has a texture of its own.
class GlyphAtlas {
public:
    struct Entry {
        /// Null for a glyph that shows nothing.
        Ref<Texture> texture;
        Rect uv;
        /// In ems, from the pen's position on the baseline.
        Rect bounds;
    };

    static GlyphAtlas& Instance();

    const Entry& Find(FontFace& face, uint32_t glyph);

    /// Forgets every glyph, as after a change of language. Text that is drawn already keeps its pages.
    void Clear();

private:
    const Entry& FindOrPack(FontFace& face, uint32_t glyph);
    /// Packs the face's ten figures.
    void PackFigures(FontFace& face);
    Entry PackLetter(FontFace& face, uint32_t glyph);
    void MakeRoomFor(const Bitmap& pixels);

    std::map<std::pair<const FontFace*, uint32_t>, Entry> _entries;
    /// The letter faces whose figures are packed.
    std::set<const FontFace*> _facesWithFigures;
    Ref<Texture> _page;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};

}  // namespace Engine

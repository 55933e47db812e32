/*
 * Draws a glyph the first time it is asked for and answers from a map afterwards. Letters are
 * copied onto a page in shelves, filled from left to right and stacked by rising row, and a new
 * page starts when the current one has no room. Colour glyphs bypass the page. The shelf position
 * always refers to the current page, so the two are reset together.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include "engine/core/app_static.h"
#include "engine/text/font_face.h"

namespace Engine {
namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int GAP = 1;
const Rect COLOR_GLYPH_BOUNDS{0.03f, -0.2f, 1.18f, 1.11f};

AppStatic<GlyphAtlas> s_atlas;

GlyphAtlas::Entry MakeColorEntry(const FontFace& face, uint32_t glyph) {
    Bitmap pixels = face.RenderColor(glyph);
    if (pixels.IsEmpty()) {
        return {};
    }
    return {New<Texture>(std::move(pixels)), {0, 0, 1, 1}, COLOR_GLYPH_BOUNDS};
}

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    return *s_atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(FontFace& face, uint32_t glyph) {
    if (!face.IsColor() && _facesWithFigures.insert(&face).second) {
        PackFigures(face);
    }
    return FindOrPack(face, glyph);
}

const GlyphAtlas::Entry& GlyphAtlas::FindOrPack(FontFace& face, uint32_t glyph) {
    // The entry is made before the glyph is drawn and stays even if the result is empty, so a
    // blank glyph is not rendered again. References into the map hold until Clear.
    const auto [position, isNew] = _entries.try_emplace({&face, glyph});
    if (isNew) {
        position->second = face.IsColor() ? MakeColorEntry(face, glyph) : PackLetter(face, glyph);
    }
    return position->second;
}

void GlyphAtlas::PackFigures(FontFace& face) {
    // A countdown shows its figures one by one as it runs: packed with the face's first letter, none of them
    // is drawn for the first time, and the page sent again, on a screen that only ticks.
    for (const FontFace::Glyph& figure : face.Shape(U"0123456789", "en")) {
        FindOrPack(face, figure.id);
    }
}

void GlyphAtlas::Clear() {
    _entries.clear();
    _facesWithFigures.clear();
    // Dropping the page matters: with the shelf back at 0, new glyphs would otherwise overwrite
    // those that text already drawn still shows.
    _page = nullptr;
    _shelfX = 0;
    _shelfY = 0;
    _shelfHeight = 0;
}

GlyphAtlas::Entry GlyphAtlas::PackLetter(FontFace& face, uint32_t glyph) {
    const auto [pixels, bounds] = face.RenderDistanceField(glyph);
    if (pixels.IsEmpty() || std::max(pixels.Width(), pixels.Height()) > PAGE_SIDE) {
        return {};
    }
    // May replace the page and move the shelf, so it has to come before either is read.
    MakeRoomFor(pixels);
    Color32* page = _page->EditPixels().Pixels().data();
    for (int row = 0; row < pixels.Height(); ++row) {
        std::copy_n(pixels.Pixels().data() + static_cast<ptrdiff_t>(row) * pixels.Width(), pixels.Width(),
                    page + static_cast<ptrdiff_t>(_shelfY + row) * PAGE_SIDE + _shelfX);
    }
    const auto toUv = [](int length) { return static_cast<float>(length) / PAGE_SIDE; };
    const Rect uv{toUv(_shelfX), toUv(_shelfY), toUv(pixels.Width()), toUv(pixels.Height())};
    _shelfX += pixels.Width() + GAP;
    _shelfHeight = std::max(_shelfHeight, pixels.Height() + GAP);
    return {_page, uv, bounds};
}

void GlyphAtlas::MakeRoomFor(const Bitmap& pixels) {
    // At 1000, a glyph 30 wide would end at 1030, past 1024, so it opens the next shelf. The shelf
    // height already includes the gap.
    if (_shelfX + pixels.Width() > PAGE_SIDE) {
        _shelfX = 0;
        _shelfY += std::exchange(_shelfHeight, 0);
    }
    if (!_page || _shelfY + pixels.Height() > PAGE_SIDE) {
        _page = New<Texture>(Bitmap(PAGE_SIDE, PAGE_SIDE));
        _page->MarkAsDistanceField();
        _shelfX = 0;
        _shelfY = 0;
        _shelfHeight = 0;
    }
}

}  // namespace Engine

/*
 * Shapes text with HarfBuzz and draws glyphs, as distance fields with FreeType or as colour
 * bitmaps from PNGs inside the font. Both libraries read the same blob: the constructor opens it
 * through OpenShaper, and Outlines hands its bytes to FreeType when a distance field is first
 * asked for. Shaping yields the glyph ids that the two render methods take. Font units and pixels
 * become ems on the way out, so a result can be scaled to the size it is drawn at.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/core/files.h"

namespace Engine {
namespace {

constexpr int FIELD_PIXELS_PER_EM = 60;
constexpr int FIELD_SPREAD = 10;
// Ties the header's numbers to the pixel sizes used here: 10 / 60 is a reach of 1/6 em, and 0.5 /
// 10 is 0.05 per texel. Changing one side alone stops the build.
static_assert(FontFace::FIELD_REACH == static_cast<float>(FIELD_SPREAD) / FIELD_PIXELS_PER_EM);
static_assert(FontFace::FIELD_STEP == 0.5f / FIELD_SPREAD);

// Lives as long as the process, and so do the faces opened in it.
FT_Library Rasterizer() {
    static FT_Library library = [] {
        FT_Library started = nullptr;
        if (FT_Init_FreeType(&started) == 0) {
            FT_Property_Set(started, "bsdf", "spread", &FIELD_SPREAD);
        }
        return started;
    }();
    return library;
}

// The font holds a reference to its face and the face one to the blob, so the local references can
// be dropped here while the bytes last as long as the font.
hb_font_t* OpenShaper(const std::string& path, int index) {
    Files::CountDiskCall("open", path);
    hb_blob_t* file = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(file, static_cast<unsigned>(index));
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(file);
    return font;
}

Bitmap ToBitmap(const FT_Bitmap& field) {
    Bitmap bitmap(static_cast<int>(field.width), static_cast<int>(field.rows));
    Color32* pixel = bitmap.Pixels().data();
    for (int row = bitmap.Height() - 1; row >= 0; --row) {
        const uint8_t* source = field.buffer + static_cast<ptrdiff_t>(row) * field.pitch;
        for (unsigned x = 0; x < field.width; ++x) {
            *pixel++ = {255, 255, 255, source[x]};
        }
    }
    return bitmap;
}

}  // namespace

// Members are set in the order the class declares them, and those after _shaper read from it, so
// it must stay declared before them. With 1000 units to the em, an advance of 500 units becomes
// 0.5.
FontFace::FontFace(const std::string& path, int index)
    : _index(index),
      _shaper(OpenShaper(path, index), hb_font_destroy),
      _file(hb_face_reference_blob(hb_font_get_face(_shaper.get())), hb_blob_destroy),
      _emsPerUnit(1.0f / static_cast<float>(hb_face_get_upem(hb_font_get_face(_shaper.get())))),
      _isColor(hb_ot_color_has_png(hb_font_get_face(_shaper.get())) != 0) {}

bool FontFace::HasGlyph(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_shaper.get(), character, &glyph) != 0;
}

std::vector<FontFace::Glyph> FontFace::Shape(std::u32string_view text, const std::string& language) const {
    std::vector<Glyph> glyphs;
    Shape(text, language, glyphs);
    return glyphs;
}

void FontFace::Shape(std::u32string_view text, const std::string& language,
                     std::vector<Glyph>& glyphs) const {
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string(language.c_str(), -1));
    // Fills in only what is still unset, here the script, so direction and language have to be set
    // before it.
    hb_buffer_guess_segment_properties(buffer.get());
    // Without ligatures a caret can stand between any two letters.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                   HB_FEATURE_GLOBAL_END};
    hb_shape(_shaper.get(), buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    glyphs.clear();
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph id, and cluster the text index that
        // hb_buffer_add_utf32 assigned.
        glyphs.push_back({.id = infos[i].codepoint,
                          .character = infos[i].cluster,
                          .advance = static_cast<float>(positions[i].x_advance) * _emsPerUnit,
                          .offset = Vector2(positions[i].x_offset, positions[i].y_offset) * _emsPerUnit});
    }
}

FontFace::DistanceField FontFace::RenderDistanceField(uint32_t glyph) {
    FT_Face face = Outlines();
    // The field is made from the rendered glyph, which is faster than from its outline and is not upset by
    // contours that overlap.
    const bool hasPixels = face != nullptr &&
                           FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0 &&
                           face->glyph->bitmap.width > 0 && face->glyph->bitmap.rows > 0;
    if (!hasPixels || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
        return {};
    }
    Bitmap pixels = ToBitmap(face->glyph->bitmap);
    const auto toEms = [](int length) { return static_cast<float>(length) / FIELD_PIXELS_PER_EM; };
    // bitmap_top is the height of the top row above the baseline, so the height is taken off to
    // reach the bottom edge: a top of 45 and a height of 60 give -15 pixels, or -0.25 em.
    const Rect bounds{toEms(face->glyph->bitmap_left), toEms(face->glyph->bitmap_top - pixels.Height()),
                      toEms(pixels.Width()), toEms(pixels.Height())};
    return {std::move(pixels), bounds};
}

Bitmap FontFace::RenderColor(uint32_t glyph) const {
    const std::unique_ptr<hb_blob_t, void (*)(hb_blob_t*)> png(
        hb_ot_color_glyph_reference_png(_shaper.get(), glyph), hb_blob_destroy);
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(png.get(), &length);
    if (length == 0) {
        return {};
    }
    return Bitmap::Decode({reinterpret_cast<const uint8_t*>(bytes), length});
}

FT_Face FontFace::Outlines() {
    unsigned length = 0;
    // Once the face is open the length stays 0 and the block below is skipped. After a failed
    // opening _outlines is still null, so the next call tries again. FreeType does not copy the
    // bytes, which is why _file has to be kept.
    const char* bytes = _outlines == nullptr ? hb_blob_get_data(_file.get(), &length) : nullptr;
    if (length > 0 && FT_New_Memory_Face(Rasterizer(), reinterpret_cast<const FT_Byte*>(bytes),
                                         static_cast<FT_Long>(length), _index, &_outlines) == 0) {
        FT_Set_Pixel_Sizes(_outlines, 0, FIELD_PIXELS_PER_EM);
    }
    return _outlines;
}

}  // namespace Engine

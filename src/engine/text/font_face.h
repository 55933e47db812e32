#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

struct FT_FaceRec_;
struct hb_blob_t;
struct hb_font_t;

namespace Engine {

/// One face of a font file. It shapes straight from the mapped file, and starts the rasterizer only for the
/// first picture of a glyph, on the same mapped bytes: the file is opened once, when the face is made, and
/// a glyph drawn in a frame never waits for the disk to open it again. Lengths are in ems.
class FontFace {
public:
    /// How far from a glyph's edge its distance field reaches.
    static constexpr float FIELD_REACH = 1.0f / 6;
    /// How much a field's value changes from one of its texels to the next: half its range over its reach.
    static constexpr float FIELD_STEP = 0.05f;

    struct Glyph {
        uint32_t id;
        /// The index of the first character that it stands for.
        uint32_t character;
        float advance;
        Vector2 offset;
    };

    struct DistanceField {
        Bitmap pixels;
        /// Where the pixels lie, from the pen's position on the baseline.
        Rect bounds;
    };

    FontFace(const std::string& path, int index);

    bool HasGlyph(char32_t character) const;
    bool IsColor() const { return _isColor; }

    std::vector<Glyph> Shape(std::u32string_view text, const std::string& language) const;
    /// The same into `glyphs`, which it empties first and whose room it reuses.
    void Shape(std::u32string_view text, const std::string& language, std::vector<Glyph>& glyphs) const;

    /// Both are empty for a glyph that shows nothing.
    DistanceField RenderDistanceField(uint32_t glyph);
    Bitmap RenderColor(uint32_t glyph) const;

private:
    FT_FaceRec_* Outlines();

    int _index;
    std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> _shaper;
    /// The mapped file, which the rasterizer reads.
    std::unique_ptr<hb_blob_t, void (*)(hb_blob_t*)> _file;
    FT_FaceRec_* _outlines = nullptr;
    float _emsPerUnit;
    bool _isColor;
};

}  // namespace Engine

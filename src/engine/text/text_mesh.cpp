#include "engine/text/text_mesh.h"

#include <algorithm>

#include "engine/text/glyph_atlas.h"
#include "engine/text/placed_text.h"

namespace Engine {
namespace {

constexpr float GLYPH_EDGE = 0.5f;
constexpr float MAX_SPREAD = FontFace::FIELD_REACH * 0.9f;
constexpr float SHADOW_BLUR = 0.025f;
constexpr float GLOW_BLUR = FontFace::FIELD_REACH / 2;
constexpr float UNDERLINE_OFFSET = -0.16f;
constexpr float UNDERLINE_THICKNESS = 0.06f;

// A text's parts: one for each of its layers, and a few more where glyphs come from other pages or fonts.
constexpr size_t MOST_PARTS_OF_A_TEXT = 4;

// One pass over the glyphs. Lengths are in ems.
struct Layer {
    Color color;
    Vector2 offset{0, 0};
    float spread = 0;
    float blur = 0;
    bool isFace = false;
};

float ToFieldUnits(float ems) {
    return ems / FontFace::FIELD_REACH * GLYPH_EDGE;
}

class MeshWriter {
public:
    explicit MeshWriter(std::vector<TextMeshPart>& parts) : _parts(parts) {}

    void WriteLayer(const PlacedText& text, const Layer& layer) {
        if (layer.color.a <= 0) {
            return;
        }
        // Joining an earlier layer's part could put this one under it, on another page.
        _layerStart = _used == 0 ? 0 : _used - 1;
        for (const PlacedText::Line& line : text.Lines()) {
            for (const PlacedText::Cluster& cluster : line.clusters) {
                WriteCluster(cluster, layer);
            }
        }
    }

    /// Empties the parts of the last build that this one has not used, which keep their room for the text's
    /// next builds: a flying number whose header comes and goes finds the room of its words each time they
    /// come back, however many other texts meanwhile came and went.
    void Finish() {
        for (size_t index = _used; index < _parts.size(); ++index) {
            _parts[index].texture = nullptr;
            _parts[index].mesh.Clear();
        }
    }

private:
    void WriteCluster(const PlacedText::Cluster& cluster, const Layer& layer) {
        Color color = layer.isFace ? cluster.style->color.value_or(layer.color) : layer.color;
        color.a = layer.color.a * (cluster.style->color ? cluster.style->color->a : 1);

        Vector2 pen = cluster.pen + layer.offset * cluster.fontSize;
        for (const FontFace::Glyph& glyph : cluster.text->GlyphsOf(*cluster.shaped)) {
            WriteGlyph(GlyphAtlas::Instance().Find(*cluster.shaped->face, glyph.id),
                       pen + glyph.offset * cluster.fontSize, cluster.fontSize, color, layer);
            pen.x += glyph.advance * cluster.fontSize;
        }
        if (layer.isFace && cluster.style->underline) {
            const Rect stroke{cluster.pen.x, cluster.pen.y + UNDERLINE_OFFSET * cluster.fontSize,
                              cluster.advance, UNDERLINE_THICKNESS * cluster.fontSize};
            MeshFor({}).AddQuad(stroke, {0, 0, 1, 1}, color);
        }
    }

    void WriteGlyph(const GlyphAtlas::Entry& entry, Vector2 pen, float size, Color color,
                    const Layer& layer) {
        if (!entry.texture) {
            return;
        }
        const Rect rect{pen.x + entry.bounds.x * size, pen.y + entry.bounds.y * size,
                        entry.bounds.width * size, entry.bounds.height * size};
        if (entry.texture->IsDistanceField()) {
            const float spread = std::min(layer.spread, MAX_SPREAD - layer.blur);
            MeshFor(entry.texture)
                .AddQuad(rect, entry.uv, color,
                         {GLYPH_EDGE - ToFieldUnits(spread), ToFieldUnits(layer.blur)});
        } else if (layer.isFace) {
            MeshFor(entry.texture).AddQuad(rect, entry.uv, Color{1, 1, 1, color.a});
        }
    }

    UiMesh& MeshFor(const Ref<Texture>& texture) {
        for (size_t index = _layerStart; index < _used; ++index) {
            if (_parts[index].texture == texture) {
                return _parts[index].mesh;
            }
        }
        // The parts of the last build lend their room to this one.
        if (_used == _parts.size()) {
            if (_parts.capacity() == 0) {
                _parts.reserve(MOST_PARTS_OF_A_TEXT);
            }
            _parts.emplace_back();
        }
        TextMeshPart& part = _parts[_used++];
        part.texture = texture;
        part.mesh.Clear();
        return part.mesh;
    }

    std::vector<TextMeshPart>& _parts;
    size_t _layerStart = 0;
    size_t _used = 0;
};

}  // namespace

void BuildTextMesh(const PlacedText& text, const TextLook& look, std::vector<TextMeshPart>& parts) {
    const auto faded = [&look](Color color) {
        color.a *= look.color.a;
        return color;
    };
    const float outline = look.outlineColor.a > 0 ? look.outlineWidth : 0;

    MeshWriter writer(parts);
    writer.WriteLayer(text, {faded(look.shadowColor), look.shadowOffset, outline, SHADOW_BLUR});
    writer.WriteLayer(text, {.color = faded(look.glowColor), .spread = GLOW_BLUR, .blur = GLOW_BLUR});
    writer.WriteLayer(text, {.color = faded(look.outlineColor), .spread = outline});
    writer.WriteLayer(text, {.color = look.color, .isFace = true});
    writer.Finish();
}

}  // namespace Engine

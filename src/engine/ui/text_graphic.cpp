/*
 * Shows a text by way of one TextLayout, which gives its sizes, links and mesh. CurrentLayout
 * brings that layout up to date with the fields whenever it is asked for, so measures need no draw
 * before them. Setters only mark the layout or the vertices as dirty; Draw builds the mesh parts
 * again when a change is waiting, and otherwise adds the ones it has.
 */
#include "engine/ui/text_graphic.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace Engine {
namespace {

// Both text alignments count 0, 1, 2 from the left or the top.
template <class TextAlignment>
TextAlignment AlignmentOn(Alignment alignment, Axis axis) {
    // A factor of 0, 0.5 or 1 becomes 0, 1 or 2, so the cast holds only while the values of both
    // enums keep that order.
    return static_cast<TextAlignment>(Math::RoundToInt(AlignmentFactor(alignment, axis) * 2.0f));
}

}  // namespace

REGISTER_TYPE(TextGraphic);

TextGraphic::TextGraphic() {
    SetRaycastTarget(false);
}

void TextGraphic::SetText(std::string_view text) {
    if (_text != text) {
        _text = text;
        SetLayoutDirty();
    }
}

std::string TextGraphic::PlainText() const {
    return CurrentLayout().PlainText();
}

Ref<Font> TextGraphic::GetFont() const {
    return _font ? _font : Font::Default();
}

void TextGraphic::SetFont(const Ref<Font>& font) {
    SetProperty(_font, font);
}

float TextGraphic::PreferredWidth() const {
    return CurrentLayout().PreferredWidth() + _margin.Total(Axis::Horizontal);
}

float TextGraphic::PreferredHeight() const {
    return PreferredHeight(HostRect().Width());
}

float TextGraphic::PreferredHeight(float width) const {
    // The given width has the margins in it: with 10 on each side, a width of 200 breaks the lines
    // at 180. The upper and lower margins are added to the height that results.
    return CurrentLayout().PreferredHeight(width - _margin.Total(Axis::Horizontal), _maxLines) +
           _margin.Total(Axis::Vertical);
}

Rect TextGraphic::TextBounds() const {
    return CurrentLayout().TextBounds();
}

int TextGraphic::FindLink(Vector2 screenPoint) const {
    const std::optional<Vector2> point = HostRect().ScreenToLocal(screenPoint);
    return point ? CurrentLayout().FindLink(*point) : NO_LINK;
}

const std::vector<std::string>& TextGraphic::LinkIds() const {
    return CurrentLayout().LinkIds();
}

// The reference is to the one layout this object keeps. A later call after a change of text,
// style, box or scroll alters what an earlier reference shows, so offsets and rectangles should be
// read before such a change.
const TextLayout& TextGraphic::CurrentLayout() const {
    const Rect box = _margin.Shrink(HostRect().GetRect());
    _layout.SetText(_text);
    _layout.SetStyle(Style());
    // The scroll shifts the box but leaves its size, so the lines break where they did before.
    _layout.SetBox({box.x + Scroll().x, box.y + Scroll().y, box.width, box.height});
    return _layout;
}

void TextGraphic::SetScroll(Vector2 offset) {
    // Moving the text leaves its measures alone, so only the vertices are dirty, not the layout.
    // Until the first call there is no scroll at all, which Draw tells apart from a scroll of
    // zero.
    if (Change(_scroll, offset)) {
        SetVerticesDirty();
    }
}

LayoutSizes TextGraphic::Measure(Axis axis) const {
    return {.Preferred = axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight()};
}

void TextGraphic::MakeReady() {
    if (_text.empty()) {
        return;
    }
    // A text that fades in is made ready as it shows at its fullest, and is built as it is when it is drawn.
    TextLook look = Look();
    look.color.a = 1;
    CurrentLayout().BuildMesh(look, _meshParts);
    // The parts now hold the opaque look; marked dirty, they are built again with the real alpha
    // before they are drawn.
    SetVerticesDirty();
    for (TextMeshPart& part : _meshParts) {
        ApplyEffects(part.mesh);
        if (part.texture) {
            part.texture->MakeReady();
        }
    }
}

void TextGraphic::BuildMesh() {
    CurrentLayout().BuildMesh(Look(), _meshParts);
    for (TextMeshPart& part : _meshParts) {
        ApplyEffects(part.mesh);
    }
}

void TextGraphic::Draw(DrawList& list, const Matrix4& toCanvas, Color tint) {
    // Returns before the mesh change is taken, so a change made while nothing shows is still
    // waiting when the text appears.
    if (_text.empty() || tint.a <= 0.0f || Alpha() <= 0.0f) {
        return;
    }
    if (TakeMeshChange()) {
        BuildMesh();
    }
    // The clip is the whole rectangle, margins included, and is pushed only once a scroll was set;
    // other texts may run over their edges.
    if (_scroll) {
        list.PushClip(TransformedBounds(HostRect().GetRect(), toCanvas));
    }
    for (const TextMeshPart& part : _meshParts) {
        list.Add(part.mesh, toCanvas, tint, part.texture);
    }
    if (_scroll) {
        list.PopClip();
    }
}

TextStyle TextGraphic::Style() const {
    return {.font = _font,
            .size = _fontSize,
            .bold = _bold,
            .italic = _italic,
            .uppercase = _uppercase,
            .richText = _richText,
            .wrap = _wrap,
            .minSize = _minFontSize,
            .lineSpacing = _lineSpacing,
            .horizontal = AlignmentOn<HorizontalTextAlignment>(_alignment, Axis::Horizontal),
            .vertical = AlignmentOn<VerticalTextAlignment>(_alignment, Axis::Vertical),
            .overflow = _overflow};
}

TextLook TextGraphic::Look() const {
    TextLook look{.color = GetColor(),
                  .outlineColor = _outlineColor,
                  .outlineWidth = _outlineWidth,
                  .shadowColor = _shadowColor,
                  .shadowOffset = _shadowOffset,
                  .glowColor = _glowColor};
    // Applied after the fields are filled in, so what the material sets takes the place of their
    // values.
    if (const Ref<Material> material = GetMaterial()) {
        look.Apply(*material);
    }
    return look;
}

}  // namespace Engine

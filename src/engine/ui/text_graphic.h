#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// Shows a text, with the rich-text tags of `TextLayout`. It is no raycast target unless made one. Its
/// measures are right at all times, on inactive objects too.
class TextGraphic : public Graphic {
public:
    static constexpr int NO_LINK = -1;

    TextGraphic();

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);

    /// The text as it reads, without its tags.
    std::string PlainText() const;

    /// For a label that shows a new text each time, such as a number: see `TextLayout::SetRemembersTexts`.
    void SetRemembersTexts(bool remembers) { _layout.SetRemembersTexts(remembers); }

    /// The default font when none is set.
    Ref<Font> GetFont() const;
    void SetFont(const Ref<Font>& font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { SetProperty(_fontSize, size); }

    /// Above zero, the text shrinks as far as this size to fit.
    void SetMinFontSize(float size) { SetProperty(_minFontSize, size); }
    /// Above zero, the text asks for the height of no more lines than this: a longer one shrinks to fit them,
    /// as far as its smallest size, and is cut there as its overflow says.
    void SetMaxLines(int lines) { SetProperty(_maxLines, lines); }
    void SetBold(bool bold) { SetProperty(_bold, bold); }
    void SetItalic(bool italic) { SetProperty(_italic, italic); }
    void SetUppercase(bool uppercase) { SetProperty(_uppercase, uppercase); }
    bool IsRichText() const { return _richText; }
    void SetRichText(bool richText) { SetProperty(_richText, richText); }
    /// Whether its text breaks into lines; one that does not shows a line break of its text as a space.
    bool Wraps() const { return _wrap; }
    void SetWrap(bool wrap) { SetProperty(_wrap, wrap); }
    void SetOverflow(TextOverflow overflow) { SetProperty(_overflow, overflow); }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { SetProperty(_alignment, alignment); }
    const Padding& Margin() const { return _margin; }
    void SetMargin(const Padding& margin) { SetProperty(_margin, margin); }
    void SetOutlineColor(Color color) { SetProperty(_outlineColor, color); }

    /// At the full font size, with the margins. The height is for the present width, or the one given.
    float PreferredWidth() const;
    float PreferredHeight() const;
    float PreferredHeight(float width) const;

    /// Around the text as it is placed, in the object's own space.
    Rect TextBounds() const;

    /// The index of the link at a point of the screen, or `NO_LINK`.
    int FindLink(Vector2 screenPoint) const;

    /// The id of every link, by index.
    const std::vector<std::string>& LinkIds() const;

    /// The text as it is placed now: lines, overflow, carets.
    const TextLayout& CurrentLayout() const;

    /// Moves the text within its rectangle, and from then on cuts it to that. For text fields.
    void SetScroll(Vector2 offset);
    Vector2 Scroll() const { return _scroll.value_or(Vector2{}); }

    LayoutSizes Measure(Axis axis) const override;
    /// Also places the text and puts its glyphs in the atlas.
    void MakeReady() override;
    void Draw(DrawList& list, const Matrix4& toCanvas, Color tint) override;

private:
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (Change(field, value)) {
            SetLayoutDirty();
        }
    }

    TextStyle Style() const;
    TextLook Look() const;
    /// Lays the text out into its parts, with the effects applied.
    void BuildMesh();

    SERIALIZED(std::string, _text);
    SERIALIZED_OPTIONAL(Ref<Font>, _font);
    SERIALIZED(float, _fontSize, 32.0f);
    SERIALIZED(float, _minFontSize);
    SERIALIZED(int, _maxLines);
    SERIALIZED(bool, _bold);
    SERIALIZED(bool, _italic);
    SERIALIZED(bool, _uppercase);
    SERIALIZED(bool, _richText, true);
    SERIALIZED(bool, _wrap, true);
    SERIALIZED(float, _lineSpacing, 1.0f);
    SERIALIZED(Alignment, _alignment, Alignment::MiddleCenter);
    SERIALIZED(TextOverflow, _overflow, TextOverflow::Overflow);
    SERIALIZED(Padding, _margin);
    SERIALIZED(Color, _outlineColor, Color::Clear());
    SERIALIZED(float, _outlineWidth, TextLook().outlineWidth);
    SERIALIZED(Color, _shadowColor, Color::Clear());
    SERIALIZED(Vector2, _shadowOffset, TextLook().shadowOffset);
    SERIALIZED(Color, _glowColor, Color::Clear());
    std::optional<Vector2> _scroll;
    mutable TextLayout _layout;
    std::vector<TextMeshPart> _meshParts;
};

}  // namespace Engine

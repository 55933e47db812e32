#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_style.h"

namespace Engine {

class PlacedText;
class ShapedText;

/// The glyphs of a text that share a texture.
struct TextMeshPart {
    Ref<Texture> texture;
    UiMesh mesh;
};

/// Shapes a text, breaks it into lines and places them in a box (y grows upwards). The setters are cheap and
/// ignore a value that has not changed; the work is done when an answer is asked for, and then kept.
///
/// A layout remembers the last few texts that it was given, with what was worked out for them, so that a
/// label that goes back and forth between texts (a marquee, a carousel) shapes each of them once.
///
/// Rich text: <b> <i> <u> <br> <nobr> <noparse> <color=#RRGGBBAA> <color=red> <#RRGGBB> <size=40> <size=+4>
/// <size=80%> <link=id> <sprite=emoji name>. Any other tag, or a malformed one, is shown as it is written.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();

    void SetText(std::string_view text);
    void SetStyle(const TextStyle& style);
    void SetBox(const Rect& box);
    /// A layout that is given a new text each time, such as a number that counts, gains nothing from
    /// remembering the texts before: without, it keeps the room of one text only, and reuses it for the next.
    void SetRemembersTexts(bool remembers);

    /// The room that the text asks for at its full size: unwrapped, and when wrapped to a width. Above zero,
    /// `maxLines` asks for no more than the height of that many lines, so a longer text shrinks to fit them.
    float PreferredWidth() const;
    float PreferredHeight(float width, int maxLines = 0) const;

    /// The text as it reads: without its tags.
    std::string PlainText() const;

    /// These describe the text as it is placed in the box.
    float FittedSize() const;
    int LineCount() const;
    bool IsOverflowing() const;
    /// A word goes on over the next line: it has no room on one even at the smallest size allowed.
    bool SplitsAWord() const;
    /// How many words the text holds between its spaces, or phrases where it is written without them.
    size_t PhraseCount() const;
    Rect TextBounds() const;

    /// The links in the order of the text, and the index of the one under a point, or -1.
    const std::vector<std::string>& LinkIds() const;
    int FindLink(Vector2 point) const;

    /// For text fields. Offsets count the bytes of the text that was set; the caret has no width.
    Rect CaretRect(size_t offset) const;
    size_t OffsetAt(Vector2 point) const;

    /// Replaces the parts by the text's quads, in drawing order. This alone rasterizes glyphs.
    void BuildMesh(const TextLook& look, std::vector<TextMeshPart>& parts) const;

private:
    struct WrappedHeight {
        float width;
        int maxLines;
        float height;
    };

    /// A text that was set before, with its answers.
    struct Remembered {
        std::string text;
        TextStyle style;
        Rect box;
        std::unique_ptr<ShapedText> shaped;
        std::unique_ptr<PlacedText> placed;
        std::optional<float> preferredWidth;
        std::optional<WrappedHeight> preferredHeight;
    };
    static constexpr size_t REMEMBERED_TEXTS = 3;

    /// Trades what is worked out for the current text with what `other` holds.
    void Swap(Remembered& other);

    const ShapedText& Shaped() const;
    const PlacedText& Placed() const;
    void ForgetShape();

    std::string _text;
    TextStyle _style;
    Rect _box;
    mutable std::unique_ptr<ShapedText> _shaped;
    mutable std::unique_ptr<PlacedText> _placed;
    mutable std::optional<float> _preferredWidth;
    mutable std::optional<WrappedHeight> _preferredHeight;
    /// Made at the first change of text.
    std::unique_ptr<std::array<Remembered, REMEMBERED_TEXTS>> _remembered;
    size_t _nextToForget = 0;
    bool _remembersTexts = true;
};

}  // namespace Engine

#pragma once

#include "engine/text/shaped_text.h"

namespace Engine {

/// Every font gets the same vertical metrics, in ems, so that a fallback glyph or another language never
/// moves a layout. They put the middle of a capital letter in the middle of its line.
inline constexpr float TEXT_ASCENT = 0.96f;
inline constexpr float TEXT_DESCENT = 0.24f;

struct TextLine {
    /// The clusters on the line, without the line feed that ends it.
    size_t begin = 0;
    size_t end = 0;
    /// Without the spaces at its end.
    float width = 0;
    float fontSize = 0;
    /// From the top of the text, downwards.
    float baseline = 0;

    float Top() const { return baseline - TEXT_ASCENT * fontSize; }
    float Bottom() const { return baseline + TEXT_DESCENT * fontSize; }
};

/// A shaped text broken into lines, at its full size. There is always at least one line.
struct TextLines {
    /// Sums of advances are not exact, so a text must fit its own width with this much to spare.
    static constexpr float TOLERANCE = 0.05f;

    static TextLines Break(const ShapedText& text, const TextStyle& style, float maxWidth);
    /// The same into `lines`, whose room is reused.
    static void BreakInto(const ShapedText& text, const TextStyle& style, float maxWidth, TextLines& lines);

    float Width() const;
    float Height() const { return lines.back().Bottom(); }
    bool FitsIn(Vector2 size) const;

    std::vector<TextLine> lines;
    /// A line ends inside a word: where the rules allow no break, or, in a text written without spaces,
    /// between two characters of a word.
    bool splitsAWord = false;
};

}  // namespace Engine

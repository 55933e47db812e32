#pragma once

#include "engine/text/text_lines.h"

namespace Engine {

/// A shaped text as it lies in a box: shrunk to fit, cut where it overflows, and aligned.
class PlacedText {
public:
    struct Cluster {
        const ShapedText* text;
        const ShapedText::Cluster* shaped;
        /// An ellipsis takes the style of what it follows.
        const CharacterStyle* style;
        Vector2 pen;
        float advance;
        float fontSize;
    };

    struct Line {
        Rect bounds;
        std::vector<Cluster> clusters;
        /// Where the line ends, in the source and in the box.
        size_t endOffset;
        float endX;
    };

    /// The shaped text must outlive this.
    PlacedText(const ShapedText& text, size_t sourceLength, const TextStyle& style, const Rect& box);
    PlacedText(const PlacedText&) = delete;
    PlacedText& operator=(const PlacedText&) = delete;

    /// Places another text in the room of this one, as a new one would.
    void Place(const ShapedText& text, size_t sourceLength, const TextStyle& style, const Rect& box);
    /// Lets go of the text and its font, keeping only the room, as a spare must: a spare outlives the label
    /// that it served, and would otherwise keep that label's font alive, and point at a text gone.
    void LetGo();

    const std::vector<Line>& Lines() const { return _lines; }
    /// How many clusters one line of it holds without asking for memory.
    size_t Room() const;
    float Scale() const { return _scale; }
    bool IsOverflowing() const { return _isOverflowing; }
    /// A word too long for its line, even at the smallest size the text may shrink to, goes on over the next.
    bool SplitsAWord() const { return _broken.splitsAWord; }

private:
    void BreakAt(float scale, TextLines& lines) const;
    bool Fits(const TextLines& lines, float scale) const;
    /// Leaves the lines at the scale that fits in `_broken`.
    void ShrinkToFit();
    void PlaceLine(const TextLine& line, float top, bool hidesFollowingLines);
    void Append(Line& line, const ShapedText& text, const ShapedText::Cluster& cluster,
                const CharacterStyle* style) const;
    void Cut(Line& line);
    void Align(Line& line, float width) const;

    const ShapedText* _text = nullptr;
    size_t _sourceLength;
    TextStyle _style;
    Rect _box;
    float _scale = 1;
    bool _isOverflowing = false;
    std::vector<Line> _lines;
    std::unique_ptr<ShapedText> _ellipsis;
    /// Room kept between placings: the lines as broken, a trial breaking, and the clusters of lines gone.
    TextLines _broken;
    TextLines _trial;
    std::vector<std::vector<Cluster>> _spareClusters;
};

}  // namespace Engine

#pragma once

#include <algorithm>
#include <span>

#include "engine/text/font_face.h"
#include "engine/text/rich_text.h"

namespace Engine {

/// A text as one endless line of glyphs, at its full size.
class ShapedText {
public:
    /// What a reader takes for one character: it is never split by a line break or a caret.
    struct Cluster {
        char32_t code;
        size_t sourceOffset;
        const CharacterStyle* style;
        FontFace* face;
        float advance;
        size_t firstGlyph;
        size_t glyphCount;

        bool IsLineFeed() const { return code == '\n'; }
        bool IsSpace() const { return code == ' ' || code == '\t' || code == U'\u3000'; }
    };

    ShapedText(std::string_view source, const TextStyle& style);
    ShapedText(const ShapedText&) = delete;
    /// Shapes another text in the room of this one, as a new one would.
    void Reshape(std::string_view source, const TextStyle& style);
    ShapedText& operator=(const ShapedText&) = delete;

    const RichText& Text() const { return _text; }
    /// How many clusters it holds without asking for memory.
    size_t Room() const { return std::min(_clusters.capacity(), _glyphs.capacity()); }
    const std::vector<Cluster>& Clusters() const { return _clusters; }
    std::span<const FontFace::Glyph> GlyphsOf(const Cluster& cluster) const;

    /// Whether a line may start at the cluster, by the Unicode rules.
    bool CanBreakBefore(size_t cluster) const;
    /// How a line that starts at the cluster reads, best first. The Unicode rules let a text written without
    /// spaces, as Japanese or Chinese, break between any two of its characters; its words are found in a
    /// dictionary, and a word in hiragana that follows another word, as a particle or an inflection, reads
    /// as a part of it, as does a word of Japanese that goes on a run of kanji or of katakana, which is a
    /// compound more often than not. They let Korean break between any two syllables too, though its words
    /// stand between spaces. Elsewhere every place where a line may start is between phrases.
    enum class LineStart { BetweenPhrases, BetweenWords, InsideAWord };
    LineStart LineStartAt(size_t cluster) const;
    /// How many phrases it holds: the words between its spaces, and in a text written without them, the
    /// phrases between which a line would rather end.
    size_t PhraseCount() const;

private:
    FontFace& ChooseFace(const Font& font, size_t index, FontFace* previous) const;
    void ShapeRun(size_t begin, size_t end, FontFace& face);
    void FindBreaks() const;

    RichText _text;
    std::string _language;
    std::vector<Cluster> _clusters;
    std::vector<FontFace::Glyph> _glyphs;
    mutable std::vector<bool> _breaks;
    /// How a line would read from each cluster; empty when the text has no character that is written
    /// without spaces.
    mutable std::vector<LineStart> _lineStarts;
    /// Room kept between shapings.
    std::u32string _run;
    std::vector<FontFace::Glyph> _runGlyphs;
    mutable std::vector<int32_t> _breakStarts;
};

}  // namespace Engine

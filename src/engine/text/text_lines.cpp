#include "engine/text/text_lines.h"

#include <algorithm>

namespace Engine {
namespace {

// The first cluster that a line from `begin` has no room for, or that is a line feed.
size_t FillLine(const std::vector<ShapedText::Cluster>& clusters, size_t begin, float maxWidth) {
    float width = 0;
    for (size_t index = begin; index < clusters.size(); ++index) {
        const ShapedText::Cluster& cluster = clusters[index];
        width += cluster.advance;
        const bool sticksOut = width > maxWidth + TextLines::TOLERANCE && !cluster.IsSpace();
        if (cluster.IsLineFeed() || (sticksOut && index > begin)) {
            return index;
        }
    }
    return clusters.size();
}

// The last place at or before `end` where the next line may start, or `begin` when there is none. A text
// written without spaces may break between any two of its characters, but a reader takes a word or a phrase
// parted over two lines for a slip: the line ends before the phrase instead, or else before the word, unless
// that leaves it less than half full.
size_t LastBreak(const ShapedText& text, size_t begin, size_t end) {
    const size_t shortest = begin + (end - begin + 1) / 2;
    for (const ShapedText::LineStart worst :
         {ShapedText::LineStart::BetweenPhrases, ShapedText::LineStart::BetweenWords}) {
        for (size_t index = end; index > begin && index >= shortest; --index) {
            if (text.CanBreakBefore(index) && text.LineStartAt(index) <= worst) {
                return index;
            }
        }
    }
    while (end > begin && !text.CanBreakBefore(end)) {
        --end;
    }
    return end;
}

TextLine MeasureLine(const std::vector<ShapedText::Cluster>& clusters, size_t begin, size_t end,
                     float emptySize) {
    TextLine line{.begin = begin, .end = end, .fontSize = begin == end ? emptySize : 0};
    float pen = 0;
    for (size_t index = begin; index < end; ++index) {
        const ShapedText::Cluster& cluster = clusters[index];
        pen += cluster.advance;
        line.fontSize = std::max(line.fontSize, cluster.style->size);
        if (!cluster.IsSpace()) {
            line.width = pen;
        }
    }
    return line;
}

}  // namespace

TextLines TextLines::Break(const ShapedText& text, const TextStyle& style, float maxWidth) {
    TextLines result;
    BreakInto(text, style, maxWidth, result);
    return result;
}

void TextLines::BreakInto(const ShapedText& text, const TextStyle& style, float maxWidth, TextLines& result) {
    const std::vector<ShapedText::Cluster>& clusters = text.Clusters();
    result.lines.clear();
    result.splitsAWord = false;
    for (size_t begin = 0; begin <= clusters.size();) {
        size_t end = FillLine(clusters, begin, maxWidth);
        const bool isWrapped = end < clusters.size() && !clusters[end].IsLineFeed();
        if (isWrapped) {
            const size_t wordStart = LastBreak(text, begin, end);
            result.splitsAWord = result.splitsAWord || wordStart == begin ||
                                 text.LineStartAt(wordStart) == ShapedText::LineStart::InsideAWord;
            end = wordStart == begin ? end : wordStart;
        }
        TextLine line = MeasureLine(clusters, begin, end, style.size);
        line.baseline = TEXT_ASCENT * line.fontSize;
        if (!result.lines.empty()) {
            const TextLine& above = result.lines.back();
            line.baseline =
                above.baseline + (above.fontSize * TEXT_DESCENT + line.baseline) * style.lineSpacing;
        }
        result.lines.push_back(line);
        begin = isWrapped ? end : end + 1;
    }
}

float TextLines::Width() const {
    return std::ranges::max(lines, {}, &TextLine::width).width;
}

bool TextLines::FitsIn(Vector2 size) const {
    return Width() <= size.x + TOLERANCE && Height() <= size.y + TOLERANCE;
}

}  // namespace Engine

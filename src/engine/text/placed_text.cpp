/*
 * Breaks a shaped text into lines for a box, shrinks it if the style allows, and turns the lines
 * into positioned clusters. Place drives the whole: ShrinkToFit picks the scale and leaves the
 * broken lines, surplus lines are dropped, and PlaceLine appends, cuts and aligns those that
 * remain. Breaking works in unscaled lengths, so the box is divided by the scale there, while
 * placed lines are in the box's own units. Cluster storage moves between the lines and a spare
 * list, so that placing again can reuse it.
 */
#include "engine/text/placed_text.h"

#include <algorithm>
#include <limits>

#include "engine/text/font.h"

namespace Engine {
namespace {

// Seven halvings narrow the range of scales to 1/128 of its first width.
constexpr int SHRINK_STEPS = 7;

// The share of the spare room that goes before the text. Both alignments count 0, 1, 2 from the start.
template <typename Alignment>
float LeadingShare(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
}

}  // namespace

PlacedText::PlacedText(const ShapedText& text, size_t sourceLength, const TextStyle& style, const Rect& box) {
    Place(text, sourceLength, style, box);
}

size_t PlacedText::Room() const {
    size_t room = 0;
    for (const Line& line : _lines) {
        room = std::max(room, line.clusters.capacity());
    }
    for (const std::vector<Cluster>& spare : _spareClusters) {
        room = std::max(room, spare.capacity());
    }
    return room;
}

void PlacedText::LetGo() {
    _text = nullptr;
    _style.font = nullptr;
    for (Line& line : _lines) {
        line.clusters.clear();
        _spareClusters.push_back(std::move(line.clusters));
    }
    _lines.clear();
}

void PlacedText::Place(const ShapedText& text, size_t sourceLength, const TextStyle& style, const Rect& box) {
    // Has to be compared before _style is overwritten below, or a change of style would go
    // unnoticed and the old ellipsis would stay.
    if (_ellipsis && style != _style) {
        _ellipsis->Reshape("\u2026", style);
    }
    _text = &text;
    _sourceLength = sourceLength;
    _style = style;
    _box = box;
    _scale = 1;
    for (Line& line : _lines) {
        line.clusters.clear();
        _spareClusters.push_back(std::move(line.clusters));
    }
    _lines.clear();
    ShrinkToFit();
    TextLines& broken = _broken;
    // Judged before lines are dropped, so a text that is cut to fit still counts as overflowing.
    _isOverflowing = !broken.FitsIn(Vector2(box.width, box.height) / _scale);

    const size_t lineCount = broken.lines.size();
    // The first line stays even if it is too tall for the box by itself.
    while (style.overflow != TextOverflow::Overflow && broken.lines.size() > 1 &&
           broken.Height() > box.height / _scale + TextLines::TOLERANCE) {
        broken.lines.pop_back();
    }
    const float spareHeight = box.height - broken.Height() * _scale;
    // With 20 units to spare and a centred text, the first line starts 10 below the top of the
    // box. The spare height is negative when the lines are taller than the box, and a centred text
    // then sticks out equally above and below.
    const float top = box.y + box.height - spareHeight * LeadingShare(style.vertical);
    for (const TextLine& line : broken.lines) {
        PlaceLine(line, top, &line == &broken.lines.back() && broken.lines.size() < lineCount);
    }
    // Room to keep these lines' clusters when the text is placed again.
    _spareClusters.reserve(_spareClusters.size() + _lines.size());
}

// A box 100 wide at a scale of 0.5 holds lines of 200 unscaled units. Without wrapping the width
// has no practical limit.
void PlacedText::BreakAt(float scale, TextLines& lines) const {
    TextLines::BreakInto(*_text, _style, _style.wrap ? _box.width / scale : std::numeric_limits<float>::max(),
                         lines);
}

bool PlacedText::Fits(const TextLines& lines, float scale) const {
    return !lines.splitsAWord && lines.FitsIn(Vector2(_box.width, _box.height) / scale);
}

void PlacedText::ShrinkToFit() {
    BreakAt(1, _broken);
    if (_style.minSize <= 0 || _style.minSize >= _style.size || Fits(_broken, 1)) {
        return;
    }
    // From here _scale is the best scale so far and tooLarge one that failed. The smallest scale
    // is taken untested, so a text that fits at no scale ends up there. For size 40 and minimum
    // 20, the first trial is 0.75, and then 0.875 if that fits or 0.625 if not.
    _scale = _style.minSize / _style.size;
    float tooLarge = 1;
    for (int step = 0; step < SHRINK_STEPS; ++step) {
        const float trial = (_scale + tooLarge) / 2;
        BreakAt(trial, _trial);
        (Fits(_trial, trial) ? _scale : tooLarge) = trial;
    }
    // The last trial may have been rejected, so the lines are broken once more at the scale that
    // was chosen.
    BreakAt(_scale, _broken);
}

void PlacedText::PlaceLine(const TextLine& line, float top, bool hidesFollowingLines) {
    const std::vector<ShapedText::Cluster>& clusters = _text->Clusters();
    Line& placed = _lines.emplace_back(
        Line{.bounds = {0, top - line.Bottom() * _scale, 0, (line.Bottom() - line.Top()) * _scale},
             .clusters = {},
             .endOffset = line.end < clusters.size() ? clusters[line.end].sourceOffset : _sourceLength,
             .endX = 0});
    if (!_spareClusters.empty()) {
        // The roomiest, so that a line as long as one placed before finds its room whatever the order.
        const auto roomiest = std::ranges::max_element(
            _spareClusters, {}, [](const std::vector<Cluster>& spare) { return spare.capacity(); });
        placed.clusters = std::move(*roomiest);
        _spareClusters.erase(roomiest);
    }
    placed.clusters.reserve(line.end - line.begin);
    for (size_t index = line.begin; index < line.end; ++index) {
        Append(placed, *_text, clusters[index], clusters[index].style);
    }

    float width = line.width * _scale;
    const bool isTooWide = width > _box.width + TextLines::TOLERANCE;
    if (_style.overflow != TextOverflow::Overflow && (isTooWide || hidesFollowingLines)) {
        Cut(placed);
        width = placed.endX;
    }
    // Append leaves y at 0. Setting it after the cut also covers the ellipsis, and aligning comes
    // last because Cut compares x positions that still count from the line's start.
    for (Cluster& cluster : placed.clusters) {
        cluster.pen.y = top - line.baseline * _scale;
    }
    Align(placed, width);
}

void PlacedText::Append(Line& line, const ShapedText& text, const ShapedText::Cluster& cluster,
                        const CharacterStyle* style) const {
    const float advance = cluster.advance * _scale;
    line.clusters.push_back({&text, &cluster, style, {line.endX, 0}, advance, cluster.style->size * _scale});
    line.endX += advance;
}

void PlacedText::Cut(Line& line) {
    const bool wantsEllipsis = _style.overflow == TextOverflow::Ellipsis;
    if (wantsEllipsis && !_ellipsis) {
        _ellipsis = std::make_unique<ShapedText>("\u2026", _style);
    }
    const float room = _box.width - (wantsEllipsis ? _ellipsis->Clusters().front().advance * _scale : 0);
    // In a box 100 wide with dots 10 wide, clusters go until the line ends at 90 or less. Trailing
    // spaces go too, so the dots follow a visible cluster. If nothing is left, the dots stand
    // alone in their own style.
    while (!line.clusters.empty() && (line.endX > room || line.clusters.back().shaped->IsSpace())) {
        line.endX = line.clusters.back().pen.x;
        line.clusters.pop_back();
    }
    if (wantsEllipsis) {
        const ShapedText::Cluster& dots = _ellipsis->Clusters().front();
        Append(line, *_ellipsis, dots, line.clusters.empty() ? dots.style : line.clusters.back().style);
    }
}

void PlacedText::Align(Line& line, float width) const {
    const float left = _box.x + (_box.width - width) * LeadingShare(_style.horizontal);
    line.bounds.x = left;
    line.bounds.width = width;
    line.endX += left;
    for (Cluster& cluster : line.clusters) {
        cluster.pen.x += left;
    }
}

}  // namespace Engine

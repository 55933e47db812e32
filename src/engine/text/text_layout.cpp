#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/text/font.h"
#include "engine/text/placed_text.h"
#include "engine/text/text_mesh.h"

namespace Engine {
namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::max();

/// What was worked out for texts that no layout remembers any longer, kept for their room: the next text to
/// be shaped or placed reuses it, so that a label showing one number after another allocates nothing.
constexpr size_t SPARES = 8;
thread_local std::vector<std::unique_ptr<ShapedText>> t_spareShaped;
thread_local std::vector<std::unique_ptr<PlacedText>> t_sparePlaced;
/// Room for measuring.
thread_local TextLines t_measuredLines;

template <class T>
void Spare(std::unique_ptr<T>& live, std::vector<std::unique_ptr<T>>& spares) {
    if (live && spares.size() < SPARES) {
        spares.reserve(SPARES);
        spares.push_back(std::move(live));
    }
    live.reset();
}

/// The spare with the least room that a text of `length` bytes fits in, which has a cluster for each at
/// most, or else the roomiest: a short text left in a long one's room would make the next long text ask for
/// memory of its own.
template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& spares, size_t length) {
    if (spares.empty()) {
        return nullptr;
    }
    auto chosen = spares.begin();
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        const size_t room = (*spare)->Room();
        const size_t chosenRoom = (*chosen)->Room();
        const bool fits = room >= length;
        const bool chosenFits = chosenRoom >= length;
        if ((fits && (!chosenFits || room < chosenRoom)) || (!fits && !chosenFits && room > chosenRoom)) {
            chosen = spare;
        }
    }
    std::unique_ptr<T> taken = std::move(*chosen);
    std::iter_swap(chosen, spares.end() - 1);
    spares.pop_back();
    return taken;
}

/// Places a text again in its own room, if it was placed: a label that moves, or that is first laid out as
/// it shows, allocates nothing.
void PlaceAgain(PlacedText* placed, const ShapedText* shaped, size_t length, const TextStyle& style,
                const Rect& box) {
    if (placed != nullptr && shaped != nullptr) {
        placed->Place(*shaped, length, style, box);
    }
}

}  // namespace

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

void TextLayout::SetText(std::string_view text) {
    if (text == _text) {
        return;
    }
    if (!_remembersTexts) {
        _text.assign(text);
        ForgetShape();
        return;
    }
    if (!_remembered) {
        _remembered = std::make_unique<std::array<Remembered, REMEMBERED_TEXTS>>();
    }
    for (Remembered& remembered : *_remembered) {
        if (remembered.shaped && remembered.text == text && remembered.style == _style) {
            Swap(remembered);
            // The label's box stays; the remembered text was placed in the box it had then.
            if (const Rect placedIn = std::exchange(_box, remembered.box); placedIn != _box) {
                PlaceAgain(_placed.get(), _shaped.get(), _text.size(), _style, _box);
            }
            return;
        }
    }
    // The current text takes the place of the one set longest ago, whose room the new text reuses.
    Remembered& oldest = (*_remembered)[_nextToForget];
    _nextToForget = (_nextToForget + 1) % REMEMBERED_TEXTS;
    oldest.style = _style;
    Swap(oldest);
    _box = oldest.box;
    _text.assign(text);
    // A blank is worked out at once, in the room it took over, and kept: given up, that room would go to
    // other layouts, and a label that goes blank between its numbers would ask for more each time it came
    // back.
    if (_text.empty() && _shaped) {
        _shaped->Reshape(_text, _style);
        PlaceAgain(_placed.get(), _shaped.get(), 0, _style, _box);
        _preferredWidth.reset();
        _preferredHeight.reset();
        return;
    }
    ForgetShape();
}

void TextLayout::Swap(Remembered& other) {
    std::swap(_text, other.text);
    std::swap(_box, other.box);
    std::swap(_shaped, other.shaped);
    std::swap(_placed, other.placed);
    std::swap(_preferredWidth, other.preferredWidth);
    std::swap(_preferredHeight, other.preferredHeight);
}

void TextLayout::SetRemembersTexts(bool remembers) {
    _remembersTexts = remembers;
    if (!remembers) {
        _remembered.reset();
        _nextToForget = 0;
    }
}

void TextLayout::SetStyle(const TextStyle& style) {
    if (style != _style) {
        _style = style;
        ForgetShape();
    }
}

void TextLayout::SetBox(const Rect& box) {
    if (box != _box) {
        _box = box;
        PlaceAgain(_placed.get(), _shaped.get(), _text.size(), _style, _box);
    }
}

float TextLayout::PreferredWidth() const {
    if (!_preferredWidth) {
        TextLines::BreakInto(Shaped(), _style, UNLIMITED, t_measuredLines);
        _preferredWidth = t_measuredLines.Width();
    }
    return *_preferredWidth;
}

float TextLayout::PreferredHeight(float width, int maxLines) const {
    if (_text.empty()) {
        return 0;
    }
    if (!_style.wrap || width <= 0) {
        width = UNLIMITED;
    }
    if (!_preferredHeight || _preferredHeight->width != width || _preferredHeight->maxLines != maxLines) {
        TextLines::BreakInto(Shaped(), _style, width, t_measuredLines);
        const std::vector<TextLine>& lines = t_measuredLines.lines;
        const size_t shown =
            maxLines > 0 ? std::min(lines.size(), static_cast<size_t>(maxLines)) : lines.size();
        _preferredHeight = {width, maxLines, lines[shown - 1].Bottom()};
    }
    return _preferredHeight->height;
}

std::string TextLayout::PlainText() const {
    return RichText::Parse(_text, _style).PlainText();
}

float TextLayout::FittedSize() const {
    return _style.size * Placed().Scale();
}

int TextLayout::LineCount() const {
    return _text.empty() ? 0 : static_cast<int>(Placed().Lines().size());
}

bool TextLayout::IsOverflowing() const {
    return !_text.empty() && Placed().IsOverflowing();
}

bool TextLayout::SplitsAWord() const {
    return !_text.empty() && Placed().SplitsAWord();
}

size_t TextLayout::PhraseCount() const {
    return Shaped().PhraseCount();
}

Rect TextLayout::TextBounds() const {
    Rect bounds = Placed().Lines().front().bounds;
    for (const PlacedText::Line& line : Placed().Lines()) {
        bounds = bounds.Union(line.bounds);
    }
    return bounds;
}

const std::vector<std::string>& TextLayout::LinkIds() const {
    return Shaped().Text().linkIds;
}

int TextLayout::FindLink(Vector2 point) const {
    for (const PlacedText::Line& line : Placed().Lines()) {
        for (const PlacedText::Cluster& cluster : line.clusters) {
            if (Rect{cluster.pen.x, line.bounds.y, cluster.advance, line.bounds.height}.Contains(point)) {
                return cluster.style->link;
            }
        }
    }
    return CharacterStyle::NO_LINK;
}

Rect TextLayout::CaretRect(size_t offset) const {
    const std::vector<PlacedText::Line>& lines = Placed().Lines();
    const auto reached =
        std::ranges::find_if(lines, [offset](const auto& it) { return offset <= it.endOffset; });
    const PlacedText::Line& line = reached != lines.end() ? *reached : lines.back();
    const auto next = std::ranges::find_if(
        line.clusters, [offset](const PlacedText::Cluster& it) { return it.shaped->sourceOffset >= offset; });
    return {next != line.clusters.end() ? next->pen.x : line.endX, line.bounds.y, 0, line.bounds.height};
}

size_t TextLayout::OffsetAt(Vector2 point) const {
    const std::vector<PlacedText::Line>& lines = Placed().Lines();
    const auto reached =
        std::ranges::find_if(lines, [point](const auto& it) { return point.y >= it.bounds.y; });
    const PlacedText::Line& line = reached != lines.end() ? *reached : lines.back();
    for (const PlacedText::Cluster& cluster : line.clusters) {
        if (cluster.text == _shaped.get() && point.x < cluster.pen.x + cluster.advance / 2) {
            return cluster.shaped->sourceOffset;
        }
    }
    return line.endOffset;
}

void TextLayout::BuildMesh(const TextLook& look, std::vector<TextMeshPart>& parts) const {
    BuildTextMesh(Placed(), look, parts);
}

const ShapedText& TextLayout::Shaped() const {
    if (!_shaped) {
        _shaped = TakeSpare(t_spareShaped, _text.size());
        if (_shaped) {
            _shaped->Reshape(_text, _style);
        } else {
            _shaped = std::make_unique<ShapedText>(_text, _style);
        }
    }
    return *_shaped;
}

const PlacedText& TextLayout::Placed() const {
    if (!_placed) {
        const ShapedText& shaped = Shaped();
        _placed = TakeSpare(t_sparePlaced, _text.size());
        if (_placed) {
            _placed->Place(shaped, _text.size(), _style, _box);
        } else {
            _placed = std::make_unique<PlacedText>(shaped, _text.size(), _style, _box);
        }
    }
    return *_placed;
}

void TextLayout::ForgetShape() {
    if (_placed) {
        _placed->LetGo();
    }
    Spare(_placed, t_sparePlaced);
    Spare(_shaped, t_spareShaped);
    _preferredWidth.reset();
    _preferredHeight.reset();
}

}  // namespace Engine

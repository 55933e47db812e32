/*
 * Turns a description into a Picture: the kind's name picks a row of defaults, and the
 * description's options override them. Parse passes one Picture through the readers, and their
 * order matters. The band and the trims come first because a panel's slices and usual size are
 * worked out from them, and points come last because they are scaled to the size. Outset and the
 * two pixel sizes are derived from the finished fields whenever they are asked for.
 */
#include "engine/render/art/picture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/art/description.h"
#include "engine/text/emoji.h"

namespace Engine::Art {
namespace {

using Form = Shape::Form;
using Pattern = Picture::Pattern;

constexpr float MAX_SIZE = 2048;
// Bounds the band and the bevel as well as the widths of trims.
constexpr float MAX_TRIM = 256;
constexpr float DEFAULT_SIZE = 128;
// The length of a panel's stretched middle. It is long enough to carry most of a gradient.
constexpr float PANEL_MIDDLE = 56;
constexpr Color SHADOW_COLOR{0.02f, 0.01f, 0.08f, 0.55f};
/// The calendar and the tear-off calendar.
constexpr char32_t DATED_EMOJIS[] = {U'\U0001F4C5', U'\U0001F4C6'};

// What a kind of picture is before its options are read.
struct Kind {
    // The rows of Kinds() that have points give form and points by position, and the others name
    // their fields, which C++ accepts only in the order of declaration. Moving a field here means
    // changing those rows.
    Form form = Form::Box;
    // In a square from -1 to 1.
    std::vector<Vector2> points;
    Pattern pattern = Pattern::Linear;
    std::vector<Color> fill = {Color::White()};
    float size = DEFAULT_SIZE;
    float count = 1;
    float emojiScale = 0.62f;
};

std::vector<Vector2> StarPoints(int tips, float innerRadius, float drop = 0) {
    std::vector<Vector2> points;
    for (int index = 0; index < 2 * tips; ++index) {
        const float angle = Math::PI * static_cast<float>(index) / static_cast<float>(tips);
        const float radius = index % 2 == 0 ? 1 : innerRadius;
        points.push_back({radius * std::sin(angle), radius * std::cos(angle) - drop});
    }
    return points;
}

// Built on the first call and kept, so the Kind that Parse refers to stays valid. Panel and rect
// have equal rows, as have circle and ring: the code that reads their options tells them apart by
// name. The points of strokes go in pairs, one pair for each segment, which is why chevron and
// check repeat their middle point.
const std::map<std::string, Kind, std::less<>>& Kinds() {
    const std::vector<Color> fadeOut = {Color::White(), Color::White().WithAlpha(0)};
    static const std::map<std::string, Kind, std::less<>> KINDS = {
        {"panel", {}},
        {"rect", {}},
        {"circle", {.form = Form::Ellipse}},
        {"ring", {.form = Form::Ellipse}},
        {"icon", {.fill = {Color::Clear()}, .emojiScale = 1}},
        {"portrait",
         {.pattern = Pattern::Radial,
          .fill = {{0.42f, 0.5f, 0.8f}, {0.14f, 0.15f, 0.34f}},
          .size = 256,
          .emojiScale = 0.74f}},
        {"gradient", {.fill = fadeOut}},
        {"glow", {.pattern = Pattern::Glow}},
        {"rays", {.pattern = Pattern::Rays, .size = 256, .count = 12}},
        {"stripes", {.pattern = Pattern::Stripes, .fill = fadeOut, .count = 4}},
        {"checker", {.pattern = Pattern::Checker, .fill = fadeOut, .size = 256, .count = 2}},
        {"noise",
         {.pattern = Pattern::Noise, .fill = {Color::White(), Color::Gray()}, .size = 256, .count = 4}},
        {"star", {Form::Polygon, StarPoints(5, 0.5f, 0.08f)}},
        {"sparkle", {Form::Polygon, StarPoints(4, 0.24f)}},
        {"burst", {Form::Polygon, StarPoints(12, 0.8f)}},
        {"hexagon", {Form::Polygon, StarPoints(3, 1)}},
        {"diamond", {Form::Polygon, StarPoints(2, 1)}},
        {"triangle", {Form::Polygon, {{-0.7f, 0.9f}, {0.9f, 0}, {-0.7f, -0.9f}}}},
        {"shield",
         {Form::Polygon,
          {{0, 1},
           {0.85f, 0.75f},
           {0.82f, -0.1f},
           {0.55f, -0.6f},
           {0, -1},
           {-0.55f, -0.6f},
           {-0.82f, -0.1f},
           {-0.85f, 0.75f}}}},
        {"banner", {Form::Polygon, {{-1, 1}, {1, 1}, {1, -1}, {0, -0.6f}, {-1, -1}}}},
        {"arrow",
         {Form::Polygon,
          {{1, 0},
           {0.05f, -0.85f},
           {0.05f, -0.33f},
           {-1, -0.33f},
           {-1, 0.33f},
           {0.05f, 0.33f},
           {0.05f, 0.85f}}}},
        {"chevron", {Form::Strokes, {{-0.45f, 0.95f}, {0.5f, 0}, {0.5f, 0}, {-0.45f, -0.95f}}}},
        {"check", {Form::Strokes, {{-1, -0.05f}, {-0.35f, -0.7f}, {-0.35f, -0.7f}, {1, 0.75f}}}},
        {"cross", {Form::Strokes, {{-0.85f, -0.85f}, {0.85f, 0.85f}, {-0.85f, 0.85f}, {0.85f, -0.85f}}}},
        {"plus", {Form::Strokes, {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}},
        {"minus", {Form::Strokes, {{-1, 0}, {1, 0}}}},
        {"menu", {Form::Strokes, {{-1, 0.9f}, {1, 0.9f}, {-1, 0}, {1, 0}, {-1, -0.9f}, {1, -0.9f}}}},
        {"pause", {Form::Strokes, {{-0.5f, -0.9f}, {-0.5f, 0.9f}, {0.5f, -0.9f}, {0.5f, 0.9f}}}},
    };
    return KINDS;
}

// "width" or "width,colour"
Picture::Trim TakeTrim(Description& description, std::string_view key, Color usualColor) {
    const std::vector<std::string> items = description.TakeList(key);
    // Without the option the trim has width 0 and a clear colour; a width alone gets the usual
    // colour.
    if (items.empty()) {
        return {};
    }
    if (items.size() > 2) {
        description.Fail(std::string(key) + " takes a width and a colour");
    }
    return {description.InRange(description.Parse<float>(items[0]), key, 0, MAX_TRIM),
            items.size() > 1 ? description.Parse<Color>(items[1]) : usualColor};
}

void ReadStyle(Description& description, const Kind& kind, Picture& picture) {
    picture.fill = description.TakeColors("fill");
    // Colours that are given replace the kind's whole list; the two are not merged.
    if (picture.fill.empty()) {
        picture.fill = kind.fill;
    }
    picture.pattern = description.Take("pattern", kind.pattern);
    picture.angle = description.TakeNumber("angle", 0, -360, 360);
    picture.count = description.TakeNumber("count", kind.count, 1, 64);
    picture.core = description.TakeNumber("core", 0, 0, 0.99f);
    picture.border = TakeTrim(description, "border", Color::White());
    picture.shadow = TakeTrim(description, "shadow", SHADOW_COLOR);
    picture.glow = TakeTrim(description, "glow", Color::White());
    picture.bevel = description.TakeNumber("bevel", 0, 0, MAX_TRIM);
    picture.gloss = description.TakeNumber("gloss", 0, 0, 1);
}

void ReadEmoji(Description& description, const Kind& kind, Picture& picture) {
    const std::string name = description.TakeWords();
    // Without words, other kinds have no emoji, and their scale and ink are not read. An icon has
    // a clear fill by default, so it goes on to the lookup even without a name.
    if (name.empty() && description.Kind() != "icon") {
        return;
    }
    picture.emoji = FindEmoji(name);
    // The call of front() below needs at least one character, so this relies on Fail not
    // returning.
    if (picture.emoji.empty()) {
        description.Fail("\"" + name + "\" is neither an emoji nor the Unicode name of one");
    }
    // The font draws these with a date of their own, the same whatever the day, which a player reads as the
    // game's.
    if (std::ranges::find(DATED_EMOJIS, picture.emoji.front()) != std::end(DATED_EMOJIS)) {
        description.Fail("\"" + name +
                         "\" shows a date that is never the day's: use the spiral calendar pad");
    }
    picture.emojiScale = description.TakeNumber("scale", kind.emojiScale, 0.05f, 3);
    picture.ink = description.Take<std::optional<Color>>("ink", std::nullopt);
}

void ReadSize(Description& description, Vector2 usualSize, Shape& shape) {
    const Vector2 size = description.Take("size", usualSize);
    // The full size is rounded, not the half, so that the shape covers whole pixels: 33.4 becomes
    // 33, and its half 16.5.
    shape.halfSize = {std::round(description.InRange(size.x, "size", 1, MAX_SIZE)) / 2,
                      std::round(description.InRange(size.y, "size", 1, MAX_SIZE)) / 2};
}

void ReadBox(Description& description, const Kind& kind, Picture& picture) {
    const Vector4 radii = description.Take("radius", Vector4{});
    // The order is the one in which DistanceToBox picks a corner: clockwise from the upper left.
    picture.shape.radii = {radii.x, radii.y, radii.z, radii.w};
    // Testing the smallest keeps negative radii out. One too large for the box is cut down in
    // DistanceToBox.
    description.InRange(std::ranges::min(picture.shape.radii), "radius", 0, MAX_SIZE);
    if (description.Kind() != "panel") {
        ReadSize(description, {kind.size, kind.size}, picture.shape);
        return;
    }
    // The largest of these decides, so that each fits in the part that isn't stretched. With
    // radius 16, border 2, bevel 4 and shadow 10 they are 16, 1, 7, 10 and 0, so the rim is 16 and
    // the usual size 2 * 16 + 56 = 88.
    const float rim = std::ceil(
        std::max({std::ranges::max(picture.shape.radii), picture.shape.band + 1,
                  picture.border.width + picture.bevel + 1, picture.shadow.width, picture.glow.width}));
    ReadSize(description, Vector2::One() * (2 * rim + PANEL_MIDDLE), picture.shape);
    // A given size may be smaller than two rims. The cap keeps opposite slices from overlapping: a
    // rim of 16 in a panel 20 wide becomes 10 on each side.
    const Vector2 slice = Min({rim, rim}, picture.shape.halfSize);
    picture.slices = {slice.x, slice.y, slice.x, slice.y};
}

void PlacePoints(Description& description, const Kind& kind, Shape& shape) {
    constexpr float STROKE_SHARE = 0.22f;
    constexpr float ROUNDING_SHARE = 0.1f;
    const float half = std::min(shape.halfSize.x, shape.halfSize.y);
    // This is a radius around the points, so a stroke's weight is halved. For a half size of 64,
    // strokes weigh 28.16 by default and get 14.08, and polygons get a rounding of 6.4.
    shape.thickness = kind.form == Form::Strokes
                          ? description.TakeNumber("weight", 2 * half * STROKE_SHARE, 1, half) / 2
                          : description.TakeNumber("radius", half * ROUNDING_SHARE, 0, half / 2);
    const float turn = description.TakeNumber("turn", 0, -360, 360) * Math::DEG_TO_RAD;
    // DistanceToOutline grows the shape by its thickness again, so the points are pulled in by as
    // much, and a point at 1 still ends at the edge of the size.
    const Vector2 reach = shape.halfSize - Vector2::One() * shape.thickness;
    for (const Vector2 point : kind.points) {
        // The turn, counter-clockwise, comes before the scaling, so a shape that isn't square is
        // stretched after it is turned.
        shape.points.push_back(reach * Vector2{point.x * std::cos(turn) - point.y * std::sin(turn),
                                               point.x * std::sin(turn) + point.y * std::cos(turn)});
    }
}

}  // namespace

Picture Picture::Parse(Description& description) {
    constexpr float RING_BAND = 12;
    const auto found = Kinds().find(description.Kind());
    if (found == Kinds().end()) {
        description.Fail("there is no picture of the kind \"" + description.Kind() + "\"");
    }
    // Nothing checks the iterator again, so an unknown kind must not get past Fail.
    const Kind& kind = found->second;

    Picture picture;
    picture.shape.form = kind.form;
    // Any kind can be hollowed out with a band; only a ring has one by default, and 0 leaves the
    // shape filled.
    picture.shape.band =
        description.TakeNumber("band", description.Kind() == "ring" ? RING_BAND : 0, 0, MAX_TRIM);
    ReadStyle(description, kind, picture);
    ReadEmoji(description, kind, picture);
    if (kind.form == Form::Box) {
        ReadBox(description, kind, picture);
    } else {
        ReadSize(description, {kind.size, kind.size}, picture.shape);
    }
    if (!kind.points.empty()) {
        PlacePoints(description, kind, picture.shape);
    }
    return picture;
}

// The shadow is shifted as well as spread, so the edge it falls towards needs more room: a shadow
// of 10 and a glow of 12 take 15 there and 12 on the others.
Edges Picture::Outset() const {
    const float side = std::ceil(std::max(shadow.width, glow.width));
    return {side, std::ceil(std::max(shadow.width * (1 + SHADOW_DROP), glow.width)), side, side};
}

// Both the size and the outset are whole numbers after Parse, so the cast cuts nothing off.
int Picture::PixelWidth() const {
    return static_cast<int>(Outset().left + Size().x + Outset().right);
}

int Picture::PixelHeight() const {
    return static_cast<int>(Outset().bottom + Size().y + Outset().top);
}

}  // namespace Engine::Art

/*
 * Turns an element's placement attributes into settings on its RectTransform. Apply reads the two
 * lengths first and then goes one of two ways: under a parent with a LayoutGroup the widget states
 * its wishes through a LayoutElement, and otherwise, or when it floats, anchors and offsets place
 * it. Read picks the ParseValue overload by the type asked for and throws at the attribute's own
 * position when the text does not fit. A Length left Unset means that nothing was written, and
 * each way fills that gap by its own rule.
 */
#include "engine/assets/templates/placement.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/size_fitter.h"

namespace Engine::Placement {
namespace {

// The functions below read these names one by one, so a new attribute must be added here too for
// IsAttribute to know it.
constexpr std::string_view ATTRIBUTES[] = {"anchor", "at",    "size", "width", "height",
                                           "pivot",  "inset", "grow", "float"};
constexpr float MIDDLE = 0.5f;

// Fractions count from the bottom left, so the top is at y = 1.
constexpr std::pair<std::string_view, Vector2> POINTS[] = {
    {"top-left", {0, 1}},    {"top", {MIDDLE, 1}},         {"top-right", {1, 1}},
    {"left", {0, MIDDLE}},   {"center", {MIDDLE, MIDDLE}}, {"right", {1, MIDDLE}},
    {"bottom-left", {0, 0}}, {"bottom", {MIDDLE, 0}},      {"bottom-right", {1, 0}},
};

/// One of the nine names, or two fractions.
struct Point {
    Vector2 Fractions{MIDDLE, MIDDLE};
};

/// A point, "fill", or a region as four fractions: left, bottom, right and top.
struct Anchor {
    Vector2 Min;
    Vector2 Max = Vector2::One();
    bool Fills = false;
};

/// A number, "*" for all the room there is, or "auto" for what the content prefers.
struct Length {
    enum class Kind { Unset, Fixed, Stretch, Auto };
    Kind Rule = Kind::Unset;
    float Units = 0.0f;
};

using Size = std::array<Length, 2>;

bool ParseValue(std::string_view text, Point& point) {
    const auto named = std::ranges::find(POINTS, text, &std::pair<std::string_view, Vector2>::first);
    if (named == std::end(POINTS)) {
        return Engine::ParseValue(text, point.Fractions);
    }
    point.Fractions = named->second;
    return true;
}

bool ParseValue(std::string_view text, Anchor& anchor) {
    // A point gives both corners the same fractions and leaves Fills false. Only text that is no
    // point is tried as a region.
    if (Point point; ParseValue(text, point)) {
        anchor = {point.Fractions, point.Fractions};
        return true;
    }
    Vector4 region{0, 0, 1, 1};
    const bool isRegion = text == "fill" || Engine::ParseValue(text, region);
    anchor = {{region.x, region.y}, {region.z, region.w}, true};
    return isRegion;
}

bool ParseValue(std::string_view text, Length& length) {
    if (text == "*" || text == "auto") {
        length = {text == "*" ? Length::Kind::Stretch : Length::Kind::Auto};
        return true;
    }
    length.Rule = Length::Kind::Fixed;
    return Engine::ParseValue(text, length.Units);
}

bool ParseValue(std::string_view text, Size& size) {
    const std::vector<std::string> words = SplitWords(text);
    // A single word serves both axes, as it is front and back at once: "40" is 40 by 40, while "*
    // 30" stretches the width and fixes the height.
    return !words.empty() && words.size() <= size.size() && ParseValue(words.front(), size[0]) &&
           ParseValue(words.back(), size[1]);
}

// Gives `value` back when the attribute is absent. Both using-declarations are needed: the
// overloads in this namespace would otherwise hide the engine's, which types such as bool and
// float depend on.
template <class T>
T Read(const TemplateNode& node, std::string_view name, T value = {}) {
    using Engine::ParseValue;
    using Placement::ParseValue;
    const TemplateAttribute* attribute = node.Find(name);
    if (attribute != nullptr && !ParseValue(attribute->Value, value)) {
        throw TemplateError(attribute->Where, fmt::format("{} cannot be \"{}\"", name, attribute->Value));
    }
    return value;
}

Length& Along(Size& size, Axis axis) {
    return size[static_cast<std::size_t>(axis)];
}

/// A widget on an edge runs along it, and one without an anchor covers its parent.
Length::Kind DefaultRule(const Anchor& anchor, Axis axis) {
    // With anchor="top", at {0.5, 1}, the width stretches, since its own fraction is the middle
    // and the other lies on an edge. The height, at 1, is Auto, and so are both axes of "center"
    // and of "top-left".
    const bool isSpanned = Along(anchor.Min, axis) != Along(anchor.Max, axis);
    const float across = Along(anchor.Min, OtherAxis(axis));
    const bool runsAlongEdge = Along(anchor.Min, axis) == MIDDLE && (across == 0.0f || across == 1.0f);
    return isSpanned || runsAlongEdge ? Length::Kind::Stretch : Length::Kind::Auto;
}

void PlaceByAnchors(const TemplateNode& node, RectTransform& rect, Size size) {
    // An inset with no anchor keeps the widget that far inside its parent's edges, whatever size its piece or
    // its style gives it.
    const Anchor unanchored{.Fills = node.Find("inset") != nullptr};
    Anchor anchor = Read<Anchor>(node, "anchor", unanchored);
    // A widget anchored to a point is held by the same point of itself, so "top-right" puts its
    // corner into its parent's corner.
    const Vector2 pivot =
        Read(node, "pivot", Point{anchor.Min == anchor.Max ? anchor.Min : Point().Fractions}).Fractions;
    const Padding inset = Read<Padding>(node, "inset");
    // DefaultRule looks at both axes, but the loop changes `anchor` one axis at a time. With
    // anchor="center" width="*" the first pass sets Min.x to 0; judged by that, the height would
    // seem to run along the left edge and would stretch too.
    const Anchor written = anchor;
    Vector2 position = Read<Vector2>(node, "at");
    Vector2 sizeDelta;
    for (const Axis axis : BOTH_AXES) {
        const Length length = Along(size, axis);
        // A filling anchor beats a written length: anchor="fill" width="100" still stretches.
        const Length::Kind rule =
            length.Rule == Length::Kind::Unset || anchor.Fills ? DefaultRule(written, axis) : length.Rule;
        float& min = Along(anchor.Min, axis);
        float& max = Along(anchor.Max, axis);
        // A length that does not stretch needs a single anchor, the middle of its span, so 0 to 1
        // becomes 0.5. One that stretches needs a span, so a point widens to the whole parent,
        // while a region from 0.25 to 0.75 stays as it is.
        if (rule != Length::Kind::Stretch) {
            min = max = (min + max) / 2;
        } else if (min == max) {
            min = 0.0f;
            max = 1.0f;
        }
        const float lowInset = axis == Axis::Horizontal ? inset.Left : inset.Bottom;
        // With Left 10, Right 30 and a pivot of 0.5, a stretched width gets a size delta of -40
        // and moves by 10 - 40 * 0.5 = -10. At pivot 0 only the left inset moves the widget, at
        // pivot 1 only the right one, inwards.
        Along(position, axis) += lowInset - inset.Total(axis) * Along(pivot, axis);
        Along(sizeDelta, axis) = rule == Length::Kind::Stretch ? -inset.Total(axis) : length.Units;
        // Auto has no units of its own, so the fitter has to supply the size.
        if (rule == Length::Kind::Auto) {
            rect.GetSceneObject()->GetOrAddComponent<SizeFitter>()->SetFit(axis,
                                                                           SizeFitter::Fit::PreferredSize);
        }
    }
    // An inset keeps a stretched widget off its parent's edges and moves one of a fixed size off its pivot.
    // On one that does neither, as a button whose style gives it a size, it does nothing, and the box that it
    // was written to fill stands partly empty.
    if (const TemplateAttribute* written = node.Find("inset"); written != nullptr) {
        bool doesSomething = false;
        for (const Axis axis : BOTH_AXES) {
            const float lowInset = axis == Axis::Horizontal ? inset.Left : inset.Bottom;
            // The anchors are final by now, so a difference means a stretched axis. With 8 on both
            // sides and a pivot of 0.5 the shift is 8 - 16 * 0.5 = 0, and a fixed width is left
            // untouched.
            doesSomething = doesSomething || Along(anchor.Min, axis) != Along(anchor.Max, axis) ||
                            lowInset != inset.Total(axis) * Along(pivot, axis);
        }
        if (!doesSomething) {
            throw TemplateError(
                written->Where,
                "inset does nothing on a widget of a fixed size: anchor=\"fill\" stretches it");
        }
    }
    rect.SetAnchors(anchor.Min, anchor.Max);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
}

/// `share` of the spare room is for a length that stretches.
void AskLayoutFor(RectTransform& rect, Axis axis, Length length, bool isMainAxis, float share) {
    // No LayoutElement is added for an axis without a written length, and one already there keeps
    // its values.
    if (length.Rule == Length::Kind::Unset) {
        return;
    }
    // Size and share come out as follows: a fixed 40 asks for 40 and 0, "*" along the main axis
    // for 0 and `share`, "*" across it for -1 and `share`, and "auto" for -1 and 0.
    const bool isFixed = length.Rule == Length::Kind::Fixed;
    const bool stretches = length.Rule == Length::Kind::Stretch;
    // Widgets that share a row start from nothing, so that their shares alone decide.
    const float units = isFixed || (stretches && isMainAxis) ? length.Units : -1.0f;
    const float flexible = stretches ? share : 0.0f;

    LayoutElement& element = *rect.GetSceneObject()->GetOrAddComponent<LayoutElement>();
    if (axis == Axis::Horizontal) {
        element.SetMinWidth(units);
        element.SetPreferredWidth(units);
        element.SetFlexibleWidth(flexible);
    } else {
        element.SetMinHeight(units);
        element.SetPreferredHeight(units);
        element.SetFlexibleHeight(flexible);
    }
}

void PlaceInLayout(const TemplateNode& node, RectTransform& rect, Size size, const LayoutGroup& layout) {
    for (const std::string_view name : {"at", "inset"}) {
        if (node.Find(name) != nullptr) {
            throw TemplateError(node.Where, fmt::format("the parent lays this out, so it takes \"{}\" only "
                                                        "with float=\"true\"",
                                                        name));
        }
    }
    const Axis mainAxis = Is<RowLayout>(&layout) ? Axis::Horizontal : Axis::Vertical;
    // Only the width in a column has this default; an unwritten height in a row stays unset.
    if (Is<ColumnLayout>(&layout) && size[0].Rule == Length::Kind::Unset) {
        size[0].Rule = Length::Kind::Stretch;
    }
    // This replaces the length written for the main axis: in a row, size="40 30" grow="2" gives a
    // stretched width with a share of 2 and a height of 30.
    if (node.Find("grow") != nullptr) {
        Along(size, mainAxis) = {Length::Kind::Stretch};
    }
    rect.SetPivot(Read<Point>(node, "pivot").Fractions);
    for (const Axis axis : BOTH_AXES) {
        const Length length = Along(size, axis);
        AskLayoutFor(rect, axis, length, axis == mainAxis, Read(node, "grow", 1.0f));
        // AskLayoutFor touches only the LayoutElement, so the rect itself gets its fixed size
        // here.
        if (length.Rule == Length::Kind::Fixed) {
            rect.SetSize(axis, length.Units);
        }
    }
}

}  // namespace

bool IsAttribute(std::string_view name) {
    return std::ranges::find(ATTRIBUTES, name) != std::end(ATTRIBUTES);
}

void Apply(const TemplateNode& node, RectTransform& rect) {
    Size size = Read<Size>(node, "size");
    // A single axis overrides its half of `size`: size="100 40" height="auto" is 100 wide and as
    // high as its content prefers.
    size = {Read(node, "width", size[0]), Read(node, "height", size[1])};

    const Ref<LayoutGroup> layout = rect.Parent() ? rect.Parent()->GetComponent<LayoutGroup>() : nullptr;
    if (layout && !Read<bool>(node, "float")) {
        PlaceInLayout(node, rect, size, *layout);
        return;
    }
    PlaceByAnchors(node, rect, size);
    if (layout) {
        // The anchors set above are to hold, so the layout must pass this widget over.
        rect.GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
    } else if (!rect.Parent()) {
        // Code may well put a template's root into a layout.
        for (const Axis axis : BOTH_AXES) {
            // Which way such a layout will run is unknown, so neither axis counts as the main one.
            AskLayoutFor(rect, axis, Along(size, axis), false, 1.0f);
        }
    }
}

}  // namespace Engine::Placement

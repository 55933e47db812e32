/*
 * Sizes and places children in a row or a column. The input pass reduces the children's sizes to
 * totals, and the placement pass reads those totals back to share out the real size, so it relies
 * on an input pass for the same axis having run before it. Both passes ask `ChildSizes`, which
 * keeps the totals and the slots in agreement.
 */
#include "engine/ui/linear_layout.h"

namespace Engine {

REGISTER_TYPE(RowLayout);
REGISTER_TYPE(ColumnLayout);

void LinearLayout::SetControlsChildSize(Axis axis, bool controls) {
    SetProperty(axis == Axis::Horizontal ? _controlChildWidth : _controlChildHeight, controls);
}

void LinearLayout::SetExpandsChildren(Axis axis, bool expands) {
    SetProperty(axis == Axis::Horizontal ? _expandChildWidth : _expandChildHeight, expands);
}

void LinearLayout::CalculateLayoutInput(Axis axis) {
    const bool isMainAxis = axis == _mainAxis;
    const auto combine = [&](float& total, float size) {
        // Sizes add up along the main axis, while across it the largest child decides.
        total = isMainAxis ? total + size : std::max(total, size);
    };

    LayoutSizes totals{0.0f, 0.0f, 0.0f};
    const std::vector<RectTransform*>& children = LayoutChildRects();
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        combine(totals.Min, sizes.Min);
        combine(totals.Preferred, sizes.Preferred);
        combine(totals.Flexible, sizes.Flexible);
    }

    // The count is unsigned, so without the test for an empty list the subtraction would wrap
    // round to a huge number.
    const size_t gaps = isMainAxis && !children.empty() ? children.size() - 1 : 0;
    const float blank = GetPadding().Total(axis) + _spacing * static_cast<float>(gaps);
    SetTotals(axis, {totals.Min + blank, totals.Preferred + blank, totals.Flexible});
}

void LinearLayout::SetLayout(Axis axis) {
    if (axis == _mainAxis) {
        PlaceAlong(axis);
    } else {
        PlaceAcross(axis);
    }
}

bool LinearLayout::Controls(Axis axis) const {
    return axis == Axis::Horizontal ? _controlChildWidth : _controlChildHeight;
}

LayoutSizes LinearLayout::ChildSizes(const RectTransform& child, Axis axis) const {
    const float ownSize = Along(child.Size(), axis);
    LayoutSizes sizes = Controls(axis) ? Layout::SizesOf(child, axis) : LayoutSizes{ownSize, ownSize, 0.0f};
    if (axis == Axis::Horizontal ? _expandChildWidth : _expandChildHeight) {
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    }
    return sizes;
}

void LinearLayout::PlaceAlong(Axis axis) {
    const LayoutSizes totals = Totals(axis);
    const float size = Along(HostRect().Size(), axis);
    const float surplus = std::max(size - totals.Preferred, 0.0f);
    // Padding and spacing are in both totals and so drop out of the ratio. For two children of
    // minimum 50 and preferred 100 without blanks, the totals are 100 and 200: a size of 150 gives
    // a growth of 0.5 and slots of 75. At 260 the surplus is 60, shared out by flexible shares or,
    // if there are none, used to align the whole line.
    const float growth = Math::InverseLerp(totals.Min, totals.Preferred, size);
    const bool isFlexible = totals.Flexible > 0.0f;
    const float surplusPerShare = isFlexible ? surplus / totals.Flexible : 0.0f;

    const std::vector<RectTransform*>& children = LayoutChildRects();
    float position = GetPadding().Front(axis) + (isFlexible ? 0.0f : surplus * AlignmentOn(axis));
    for (size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[_reversed ? children.size() - 1 - index : index];
        const LayoutSizes sizes = ChildSizes(child, axis);
        const float slot = Math::Lerp(sizes.Min, sizes.Preferred, growth) + sizes.Flexible * surplusPerShare;
        PlaceInSlot(child, axis, position, slot);
        position += slot + _spacing;
    }
}

void LinearLayout::PlaceAcross(Axis axis) {
    const float room = Along(HostRect().Size(), axis) - GetPadding().Total(axis);
    for (RectTransform* child : LayoutChildRects()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        // With a minimum of 20 and a preferred size of 60, a room of 100 gives 60, 40 gives 40 and
        // 10 gives 20, which overflows. A flexible child fills a room of 100.
        const float slot = Math::Clamp(room, sizes.Min, sizes.Flexible > 0.0f ? room : sizes.Preferred);
        PlaceInSlot(*child, axis, StartOffset(axis, slot), slot);
    }
}

void LinearLayout::PlaceInSlot(RectTransform& child, Axis axis, float start, float size) const {
    // A child that keeps its own size is aligned inside its slot: 40 in a slot of 100 starts 30 in
    // at a factor of 0.5.
    const float childSize = Controls(axis) ? size : Along(child.Size(), axis);
    PlaceChild(child, axis, start + (size - childSize) * AlignmentOn(axis), childSize);
}

}  // namespace Engine

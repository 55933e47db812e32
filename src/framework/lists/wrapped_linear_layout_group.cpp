/*
 * Stacks list items in one row or one column and reuses a pool of them as the list scrolls. The
 * pass along the list puts each child at the row that its place in the pool wraps to; the pass
 * across it stretches the child or aligns it at its own size. Both leave the child's size unscaled
 * and let ScaledInset make up for the scale about the pivot, so that a grown item still starts
 * where its place does.
 */
#include "framework/lists/wrapped_linear_layout_group.h"

#include "engine/ui/rect_transform.h"

namespace Tessark::UI {
namespace {

// The near edges are the left and the top one.
Edge EdgeOf(Axis axis, bool isFar) {
    if (axis == Axis::Horizontal) {
        return isFar ? Edge::Right : Edge::Left;
    }
    return isFar ? Edge::Bottom : Edge::Top;
}

void Inset(RectTransform& rect, Axis axis, bool fromFarEdge, float inset) {
    rect.SetInsetAndSize(EdgeOf(axis, fromFarEdge), inset, Along(rect.SizeDelta(), axis));
}

}  // namespace

REGISTER_TYPE(WrappedHorizontalLayoutGroup);
REGISTER_TYPE(WrappedVerticalLayoutGroup);

void AWrappedHorizontalOrVerticalLayoutGroup::PositionStickyItem(RectTransform& transform, bool max) const {
    const bool isRow = _axis == Axis::Horizontal;
    // A column from the top has its maximum at the bottom, and one from the bottom at the top; a
    // row from the left has it at the left, and one from the right at the right.
    const bool isMaxAtFarEdge = isRow == StartsAtFarEdge(_axis);
    Inset(transform, OtherAxis(_axis), isRow, 0.0f);
    Inset(transform, _axis, max == isMaxAtFarEdge, 0.0f);
}

EdgeDistances AWrappedHorizontalOrVerticalLayoutGroup::GetItemDistanceFromEdges(
    const RectTransform& item, const RectTransform& viewportRect) const {
    return DistancesOn(_axis, item, Along(viewportRect.Size(), _axis));
}

void AWrappedHorizontalOrVerticalLayoutGroup::CalculateLayoutInput(Axis axis) {
    const auto combine = [&](float& total, float size) {
        total = axis == _axis ? total + size : std::max(total, size);
    };
    LayoutSizes totals{0.0f, 0.0f, 0.0f};
    const std::vector<Ref<RectTransform>> children = LayoutChildren();
    for (const Ref<RectTransform>& child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        combine(totals.Min, sizes.Min);
        combine(totals.Preferred, sizes.Preferred);
        combine(totals.Flexible, sizes.Flexible);
    }
    float blank = GetPadding().Total(axis);
    // The size is unsigned, so taking one from an empty list would wrap to a huge number.
    if (axis == _axis && !children.empty()) {
        blank += _spacing * static_cast<float>(children.size() - 1);
    }
    SetTotals(axis, {totals.Min + blank, std::max(totals.Min, totals.Preferred) + blank, totals.Flexible});
}

Vector2 AWrappedHorizontalOrVerticalLayoutGroup::ItemDimensionsOf(const RectTransform& listItem) const {
    return listItem.Size();
}

// Three rows of 100 with spacing 10 in a length of 500 could grow to (500 - 20) / 300 = 1.6; if
// they take 160 across a width of 200, that falls to 1.25. Rows that do not fit stay at 1.
float AWrappedHorizontalOrVerticalLayoutGroup::ScaleToFill(int dataCount, Vector2 viewportDimensions,
                                                           float most) const {
    const float length = GetItemDimension(_axis);
    if (dataCount <= 0 || length <= 0.0f || most <= 1.0f) {
        return 1.0f;
    }
    const float room = Along(viewportDimensions, _axis) - GetPadding().Total(_axis) -
                       _spacing * static_cast<float>(dataCount - 1);
    float scale = std::min(room / (length * static_cast<float>(dataCount)), most);
    // Rows must stand within the list across it, scaled: at their own size, or, stretched across it, at the
    // least that they take.
    const Axis across = OtherAxis(_axis);
    const std::vector<Ref<RectTransform>> children = LayoutChildren();
    // For stretched rows the first child speaks for all, and without children the width sets no
    // limit.
    const float least = !Controls(across)  ? GetItemDimension(across)
                        : children.empty() ? 0.0f
                                           : ChildSizes(*children.front(), across).Min;
    if (least > 0.0f) {
        scale = std::min(scale, (Along(viewportDimensions, across) - GetPadding().Total(across)) / least);
    }
    return std::max(scale, 1.0f);
}

void AWrappedHorizontalOrVerticalLayoutGroup::PlaceChildren(Axis axis) {
    // Rows keep a scale of their own, as a chosen tab grown about its middle, unless the list scales them.
    const bool scales = ItemScale() != 1.0f || _scaledRows;
    // Written after the old value was read above, so that one pass at scale 1 still resets the
    // rows.
    _scaledRows = ItemScale() != 1.0f;
    int index = 0;
    for (const Ref<RectTransform>& child : LayoutChildren()) {
        if (scales) {
            child->SetLocalScale({ItemScale(), ItemScale(), 1.0f});
        }
        if (axis == _axis) {
            PlaceAlong(*child, index++);
        } else {
            PlaceAcross(*child);
        }
    }
}

LayoutSizes AWrappedHorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, Axis axis) const {
    if (!Controls(axis)) {
        const float size = Along(child.SizeDelta(), axis);
        return {size, size, 0.0f};
    }
    LayoutSizes sizes = Layout::SizesOf(child, axis);
    // A controlled child is flexible by at least 1, which makes PlaceAcross let it grow to the
    // list's full size.
    sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

// The content is as long as all rows, so it has no spare room that the alignment could share out.
void AWrappedHorizontalOrVerticalLayoutGroup::PlaceAlong(RectTransform& child, int index) const {
    const float length = Along(child.SizeDelta(), _axis);
    // The row number multiplies this child's own step, so rows line up only if all have the same
    // length. At length 100, spacing 10 and scale 1.5 the step is 160, and row 4 starts 640 after
    // the padding and leading space.
    const float step = length * ItemScale() + _spacing;
    const float position =
        GetPadding().Front(_axis) + LeadingSpace() + step * static_cast<float>(GetWrappedIndex(index, true));
    InsetFromAlignedEdge(child, _axis, ScaledInset(child, _axis, position, length));
}

void AWrappedHorizontalOrVerticalLayoutGroup::PlaceAcross(RectTransform& child) const {
    const Axis axis = OtherAxis(_axis);
    const LayoutSizes sizes = ChildSizes(child, axis);
    const float size = Along(HostRect().Size(), axis);
    const float scale = ItemScale();
    // In a list 400 wide with padding of 20 in all, a row at scale 1.25 gets 380 / 1.25 = 304 and
    // shows as 380, unless its minimum is larger.
    if (Controls(axis)) {
        // Scaled, a row stretched across the list is as much narrower as it is scaled, and fills it alike.
        const float required = Math::Clamp((size - GetPadding().Total(axis)) / scale, sizes.Min,
                                           sizes.Flexible > 0.0f ? size : sizes.Preferred);
        PlaceChild(child, axis, ScaledInset(child, axis, StartOffset(axis, required * scale), required),
                   required);
    } else {
        const float required = Along(child.SizeDelta(), axis);
        InsetFromAlignedEdge(child, axis,
                             ScaledInset(child, axis, StartOffset(axis, required * scale), required));
    }
}

float AWrappedHorizontalOrVerticalLayoutGroup::ScaledInset(const RectTransform& child, Axis axis, float inset,
                                                           float length) const {
    const float scale = ItemScale();
    if (scale == 1.0f) {
        return inset;
    }
    // The share of the child from its pivot to the edge that it is placed from.
    const bool fromFarEdge = Controls(axis) ? false : StartsAtFarEdge(axis);
    const float pivot = Along(child.Pivot(), axis);
    // Pivots count upwards from the bottom, while the near vertical edge is the top.
    const float fromNearEdge = axis == Axis::Horizontal ? pivot : 1.0f - pivot;
    // Seen from the right, a pivot of 0.2 is 0.8 away: a length of 100 at scale 1.5 then needs 0.8
    // * 100 * 0.5 = 40 more inset.
    const float fromEdge = fromFarEdge ? 1.0f - fromNearEdge : fromNearEdge;
    return inset + fromEdge * length * (scale - 1.0f);
}

// In a list aligned to the right or the bottom, insets count from that edge, so later rows stand
// further from it.
void AWrappedHorizontalOrVerticalLayoutGroup::InsetFromAlignedEdge(RectTransform& child, Axis axis,
                                                                   float inset) const {
    Inset(child, axis, StartsAtFarEdge(axis), inset);
}

}  // namespace Tessark::UI

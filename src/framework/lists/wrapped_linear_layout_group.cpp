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
    if (axis == _axis && !children.empty()) {
        blank += _spacing * static_cast<float>(children.size() - 1);
    }
    SetTotals(axis, {totals.Min + blank, std::max(totals.Min, totals.Preferred) + blank, totals.Flexible});
}

Vector2 AWrappedHorizontalOrVerticalLayoutGroup::ItemDimensionsOf(const RectTransform& listItem) const {
    return listItem.Size();
}

void AWrappedHorizontalOrVerticalLayoutGroup::PlaceChildren(Axis axis) {
    int index = 0;
    for (const Ref<RectTransform>& child : LayoutChildren()) {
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
    sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

// The content is as long as all rows, so it has no spare room that the alignment could share out.
void AWrappedHorizontalOrVerticalLayoutGroup::PlaceAlong(RectTransform& child, int index) const {
    const float step = Along(child.SizeDelta(), _axis) + _spacing;
    const float position =
        GetPadding().Front(_axis) + LeadingSpace() + step * static_cast<float>(GetWrappedIndex(index, true));
    InsetFromAlignedEdge(child, _axis, position);
}

void AWrappedHorizontalOrVerticalLayoutGroup::PlaceAcross(RectTransform& child) const {
    const Axis axis = OtherAxis(_axis);
    const LayoutSizes sizes = ChildSizes(child, axis);
    const float size = Along(HostRect().Size(), axis);
    const float required = Math::Clamp(size - GetPadding().Total(axis), sizes.Min,
                                       sizes.Flexible > 0.0f ? size : sizes.Preferred);
    if (Controls(axis)) {
        PlaceChild(child, axis, StartOffset(axis, required), required);
    } else {
        InsetFromAlignedEdge(child, axis, StartOffset(axis, required));
    }
}

void AWrappedHorizontalOrVerticalLayoutGroup::InsetFromAlignedEdge(RectTransform& child, Axis axis,
                                                                   float inset) const {
    Inset(child, axis, StartsAtFarEdge(axis), inset);
}

}  // namespace Tessark::UI

#pragma once

#include "engine/ui/layout.h"
#include "framework/lists/wrapped_layout_group.h"

namespace Tessark::UI {

/// The layout of a list with one item to a line. Items keep their own length, and by default are stretched
/// across the list.
class AWrappedHorizontalOrVerticalLayoutGroup : public AWrappedLayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }

    /// Pins a child of the viewport to one of its ends.
    void PositionStickyItem(RectTransform& transform, bool max) const;

    EdgeDistances GetItemDistanceFromEdges(const RectTransform& item,
                                           const RectTransform& viewportRect) const override;
    void CalculateLayoutInput(Axis axis) override;

protected:
    explicit AWrappedHorizontalOrVerticalLayoutGroup(Axis axis) : _axis(axis) {}

private:
    Vector2 ItemDimensionsOf(const RectTransform& listItem) const override;
    int CountItemsPerLine() const override { return 1; }
    float GetItemSpacing(Axis) const override { return _spacing; }
    void PlaceChildren(Axis axis) override;
    void SetLayoutElementPositions() override { SetLayout(_axis); }

    bool Controls(Axis axis) const { return _autoExpandListItemDimensions && axis != _axis; }
    LayoutSizes ChildSizes(const RectTransform& child, Axis axis) const;
    void PlaceAlong(RectTransform& child, int index) const;
    void PlaceAcross(RectTransform& child) const;
    void InsetFromAlignedEdge(RectTransform& child, Axis axis, float inset) const;

    Axis _axis;
    SERIALIZED(float, _spacing);
    SERIALIZED(bool, _autoExpandListItemDimensions, true);
};

/// One row, which scrolls sideways.
class WrappedHorizontalLayoutGroup final : public AWrappedHorizontalOrVerticalLayoutGroup {
public:
    WrappedHorizontalLayoutGroup() : AWrappedHorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
};

/// One column, which scrolls up and down.
class WrappedVerticalLayoutGroup final : public AWrappedHorizontalOrVerticalLayoutGroup {
public:
    WrappedVerticalLayoutGroup() : AWrappedHorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
};

}  // namespace Tessark::UI

#pragma once

#include "engine/ui/layout.h"
#include "framework/lists/wrapped_layout_group.h"

namespace Tessark::UI {

/// The layout of a list with one item to a line. Items keep their own length, and by default are stretched
/// across the list. A list that grows its short rows scales them, each by one scale, so that few fill it.
class AWrappedHorizontalOrVerticalLayoutGroup : public AWrappedLayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }

    /// Pins a child of the viewport to one of its ends.
    void PositionStickyItem(RectTransform& transform, bool max) const;

    EdgeDistances GetItemDistanceFromEdges(const RectTransform& item,
                                           const RectTransform& viewportRect) const override;
    void CalculateLayoutInput(Axis axis) override;
    float ScaleToFill(int dataCount, Vector2 viewportDimensions, float most) const override;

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
    /// The inset that stands a child of that length, scaled about its pivot, with its scaled rectangle at
    /// `inset` from the edge that it is placed from.
    float ScaledInset(const RectTransform& child, Axis axis, float inset, float length) const;

    Axis _axis;
    /// Whether the last placement scaled the rows, which a later one at a scale of 1 then puts back.
    bool _scaledRows = false;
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

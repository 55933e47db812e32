#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

/// Lines its children up along one axis. Each gets its minimum size, then its preferred size as far as
/// there is room, then its flexible share of the rest.
class LinearLayout : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }

    /// On an axis that the group does not control, children keep their own size.
    void SetControlsChildSize(Axis axis, bool controls);

    /// On an axis on which children expand, each has a flexible share of at least 1.
    void SetExpandsChildren(Axis axis, bool expands);
    void SetReversed(bool reversed) { SetProperty(_reversed, reversed); }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;
    bool CanLayOut() const override { return IsEnabled(); }

protected:
    explicit LinearLayout(Axis mainAxis) : _mainAxis(mainAxis) {}

private:
    bool Controls(Axis axis) const;
    LayoutSizes ChildSizes(const RectTransform& child, Axis axis) const;
    void PlaceAlong(Axis axis);
    void PlaceAcross(Axis axis);
    void PlaceInSlot(RectTransform& child, Axis axis, float start, float size) const;

    Axis _mainAxis;
    SERIALIZED(float, _spacing);
    SERIALIZED(bool, _controlChildWidth, true);
    SERIALIZED(bool, _controlChildHeight, true);
    SERIALIZED(bool, _expandChildWidth);
    SERIALIZED(bool, _expandChildHeight);
    SERIALIZED(bool, _reversed);
};

/// From left to right.
class RowLayout : public LinearLayout {
public:
    RowLayout() : LinearLayout(Axis::Horizontal) {}
};

/// From top to bottom.
class ColumnLayout : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(Axis::Vertical) {}
};

}  // namespace Engine

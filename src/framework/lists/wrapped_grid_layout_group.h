#pragma once

#include <span>
#include <vector>

#include "framework/lists/wrapped_layout_group.h"

namespace Tessark::UI {

/// The layout of a list with several items to a line, which scrolls along either axis. A list that grows its
/// short rows scales its cells, keeping their shape, to the largest at which all its rows fit the viewport,
/// in as many cells a line as that takes: a few spells stand large in lines of three and two in a tall card
/// rather than small in its middle, and a list that fills the viewport keeps its cells at their size.
class WrappedGridLayoutGroup final : public AWrappedLayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class ConstraintType { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(_startCorner, corner); }
    /// The axis along which a line runs.
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) { SetProperty(_startAxis, axis); }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { SetProperty(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(_spacing, spacing); }
    ConstraintType Constraint() const { return _constraint; }
    void SetConstraint(ConstraintType constraint) { SetProperty(_constraint, constraint); }
    int ConstraintCount() const { return std::max(_constraintCount, 1); }
    void SetConstraintCount(int count) { SetProperty(_constraintCount, std::max(count, 1)); }

    EdgeDistances GetItemDistanceFromEdges(const RectTransform& item,
                                           const RectTransform& viewportRect) const override;
    void CalculateLayoutInput(Axis axis) override;
    float ScaleToFill(int dataCount, Vector2 viewportDimensions, float most) const override;

private:
    using Children = std::span<const Ref<RectTransform>>;

    Vector2 ItemDimensionsOf(const RectTransform& listItem) const override;
    int CountItemsPerLine() const override;
    float GetItemSpacing(Axis axis) const override { return Along(_spacing, axis); }
    void PlaceChildren(Axis axis) override;
    void SetLayoutElementPositions() override { SetLayout(Axis::Vertical); }

    int CellsOn(Axis axis, int childCount) const;
    int CellsThatFit(Axis axis) const;
    void SizeCells(Children children) const;
    void PositionCells(Children children) const;
    float CenteringShift(Children line, int cellsPerLine) const;
    void PlaceCell(RectTransform& child, Axis axis, float cell, int cellCount) const;
    /// The largest scale, up to `most`, at which `dataCount` cells in lines of `perLine` fit `room`.
    float ScaleForLines(int dataCount, int perLine, Vector2 room, float most) const;
    /// The length of a cell along the axis of its line: the given one, or its share of the line.
    float CellLengthOn(Axis axis) const;

    SERIALIZED(Corner, _startCorner, Corner::UpperLeft);
    SERIALIZED(Axis, _startAxis, Axis::Horizontal);
    SERIALIZED(Vector2, _cellSize, 100.0f, 100.0f);
    SERIALIZED(Vector2, _spacing);
    SERIALIZED(ConstraintType, _constraint, ConstraintType::Flexible);
    SERIALIZED(int, _constraintCount, 2);
    SERIALIZED(bool, _cellSizeIsListItemSize);
    /// Centres a line that is not full.
    SERIALIZED(bool, _centerAlignIncompleteAxis);
    /// With a fixed count of cells to a line, the cells share the whole length of the line between them, so
    /// that a wider screen widens them rather than the room at the line's ends. Their given size is the least
    /// they take.
    SERIALIZED(bool, _cellsFillLine);
    /// Whether the last placement scaled the cells, which a later one at a scale of 1 then puts back.
    bool _scaledCells = false;
    // The list that the latest placing filled, kept for the next one: the cells are placed anew each time
    // the list wraps.
    std::vector<Ref<RectTransform>> _spareChildren;
};

}  // namespace Tessark::UI

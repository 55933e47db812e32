#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

/// Puts its children into equal cells, filling one line after another from the top left.
///
/// A grid that fits its cells to its room grows or shrinks them, keeping the shape of its cell size, to the
/// largest at which all its children fit the room that its parent gives it, in as many cells a line as that
/// takes, and no larger than its most cell size where it has one: five cards stand in one line in a low room
/// and in three lines of two in a tall one. Its last line, when shorter, stands where its alignment puts it.
/// It sizes each child to its cell, or, when it scales them, keeps each at the cell size and scales it to the
/// cell: a tile whose parts stand at fixed sizes then grows or shrinks whole, its words with it.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { SetProperty(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(_spacing, spacing); }

    /// The axis along which a line runs.
    void SetStartAxis(Axis axis) { SetProperty(_startAxis, axis); }
    Constraint GetConstraint() const { return _constraint; }
    int ConstraintCount() const { return std::max(_constraintCount, 1); }
    void SetConstraint(Constraint constraint, int count);

    bool FitsCells() const { return _fitsCells; }
    void SetFitsCells(bool fits) { SetProperty(_fitsCells, fits); }
    void SetScalesCells(bool scales) { SetProperty(_scalesCells, scales); }
    /// A zero size sets no most.
    void SetMostCellSize(Vector2 size) { SetProperty(_mostCellSize, size); }
    /// The size that the last placement gave each cell.
    Vector2 PlacedCellSize() const { return _placedCellSize; }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;
    bool CanLayOut() const override { return IsEnabled(); }

private:
    struct Fitted {
        Vector2 cellSize;
        int cellsPerLine = 1;
    };
    /// The largest cells of the cell size's shape, and how many a line, at which `childCount` fit the room.
    Fitted FitToRoom(int childCount) const;
    /// Puts the children along one axis into the fitted cells.
    void PlaceFitted(Axis axis, const Fitted& fitted);

    int CellsOn(Axis axis, int childCount) const;
    int CellsThatFit(Axis axis) const;
    float SpanOf(Axis axis, int cells) const;

    SERIALIZED(Vector2, _cellSize, 100.0f, 100.0f);
    SERIALIZED(Vector2, _spacing);
    SERIALIZED(Axis, _startAxis, Axis::Horizontal);
    SERIALIZED(Constraint, _constraint, Constraint::Flexible);
    SERIALIZED(int, _constraintCount, 2);
    SERIALIZED(bool, _fitsCells);
    SERIALIZED(bool, _scalesCells);
    SERIALIZED(Vector2, _mostCellSize);
    Vector2 _placedCellSize;
    bool _scaledChildren = false;
};

}  // namespace Engine

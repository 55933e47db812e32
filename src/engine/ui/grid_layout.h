#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

/// Puts its children into equal cells, filling one line after another from the top left.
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

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;
    bool CanLayOut() const override { return IsEnabled(); }

private:
    int CellsOn(Axis axis, int childCount) const;
    int CellsThatFit(Axis axis) const;
    float SpanOf(Axis axis, int cells) const;

    SERIALIZED(Vector2, _cellSize, 100.0f, 100.0f);
    SERIALIZED(Vector2, _spacing);
    SERIALIZED(Axis, _startAxis, Axis::Horizontal);
    SERIALIZED(Constraint, _constraint, Constraint::Flexible);
    SERIALIZED(int, _constraintCount, 2);
};

}  // namespace Engine

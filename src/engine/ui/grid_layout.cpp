#include "engine/ui/grid_layout.h"

namespace Engine {
namespace {

// Cells that fill their room exactly must not be lost to rounding.
constexpr float FIT_TOLERANCE = 0.001f;

int LinesFor(int count, int cellsPerLine) {
    return count == 0 ? 0 : (count - 1) / cellsPerLine + 1;
}

}  // namespace

REGISTER_TYPE(GridLayout);

void GridLayout::SetConstraint(Constraint constraint, int count) {
    SetProperty(_constraint, constraint);
    SetProperty(_constraintCount, count);
}

void GridLayout::CalculateLayoutInput(Axis axis) {
    const int count = static_cast<int>(LayoutChildRects().size());
    const float padding = GetPadding().Total(axis);
    if (_constraint == Constraint::Flexible && axis == Axis::Horizontal) {
        // Any width will do, and the height follows from it.
        SetTotals(axis, {padding + _cellSize.x, padding + SpanOf(axis, count), 1.0f});
        return;
    }
    const float size = padding + SpanOf(axis, CellsOn(axis, count));
    SetTotals(axis, {size, size});
}

void GridLayout::SetLayout(Axis axis) {
    const std::vector<RectTransform*>& children = LayoutChildRects();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const int cellsPerLine = std::min(CellsOn(_startAxis, count), count);
    const int cellsUsed = axis == _startAxis ? cellsPerLine : LinesFor(count, cellsPerLine);
    const float start = StartOffset(axis, SpanOf(axis, cellsUsed));
    const float step = Along(_cellSize + _spacing, axis);
    for (int index = 0; index < count; ++index) {
        const int cell = axis == _startAxis ? index % cellsPerLine : index / cellsPerLine;
        PlaceChild(*children[index], axis, start + step * static_cast<float>(cell), Along(_cellSize, axis));
    }
}

// One axis has its number of cells from the constraint, or from the width; the other takes what it needs.
int GridLayout::CellsOn(Axis axis, int childCount) const {
    const Axis boundAxis = _constraint == Constraint::FixedRowCount ? Axis::Vertical : Axis::Horizontal;
    const int boundCells = _constraint == Constraint::Flexible ? CellsThatFit(boundAxis) : ConstraintCount();
    return axis == boundAxis ? boundCells : LinesFor(childCount, boundCells);
}

int GridLayout::CellsThatFit(Axis axis) const {
    const float room = Along(HostRect().Size() + _spacing, axis) - GetPadding().Total(axis);
    const float step = std::max(Along(_cellSize + _spacing, axis), FIT_TOLERANCE);
    return std::max(Math::FloorToInt((room + FIT_TOLERANCE) / step), 1);
}

float GridLayout::SpanOf(Axis axis, int cells) const {
    return cells > 0 ? Along(_cellSize + _spacing, axis) * static_cast<float>(cells) - Along(_spacing, axis)
                     : 0.0f;
}

}  // namespace Engine

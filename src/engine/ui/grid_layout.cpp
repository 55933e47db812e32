#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
    if (_fitsCells) {
        // It asks for a cell's room, and takes what its parent spares.
        const float least = padding + Along(_cellSize, axis);
        SetTotals(axis, {least, least, 1.0f});
        return;
    }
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
    if (_fitsCells) {
        const Fitted fitted = FitToRoom(count);
        // The horizontal pass reads a height that its parent has not yet set; when the vertical one finds
        // that it fitted other cells, the grid runs again with the height that it now has.
        const Vector2 change = fitted.cellSize - _placedCellSize;
        if (axis == Axis::Vertical && std::max(std::abs(change.x), std::abs(change.y)) > FIT_TOLERANCE) {
            PlaceFitted(Axis::Horizontal, fitted);
            MarkDirty();
        }
        PlaceFitted(axis, fitted);
        _placedCellSize = fitted.cellSize;
        _scaledChildren = _scalesCells;
        return;
    }
    _placedCellSize = _cellSize;
    // Children that it scaled once stand at their own size again.
    if (std::exchange(_scaledChildren, false)) {
        for (RectTransform* child : children) {
            child->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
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

GridLayout::Fitted GridLayout::FitToRoom(int childCount) const {
    const Axis across = _startAxis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    const Vector2 room =
        HostRect().Size() - Vector2{GetPadding().Total(Axis::Horizontal), GetPadding().Total(Axis::Vertical)};
    const float mostScale = _mostCellSize.x > 0.0f && _cellSize.x > 0.0f ? _mostCellSize.x / _cellSize.x
                                                                         : std::numeric_limits<float>::max();
    Fitted best{.cellSize = {}, .cellsPerLine = childCount};
    float bestScale = -1.0f;
    int bestLines = 0;
    // From all in one line down: of two that fit cells alike, the one of fewer lines stands, and of as many
    // lines, the one of lines most alike, as three and two rather than four and one.
    for (int perLine = childCount; perLine >= 1; --perLine) {
        const int lines = LinesFor(childCount, perLine);
        const float along =
            (Along(room, _startAxis) - Along(_spacing, _startAxis) * static_cast<float>(perLine - 1)) /
            static_cast<float>(perLine);
        const float acrossRoom =
            (Along(room, across) - Along(_spacing, across) * static_cast<float>(lines - 1)) /
            static_cast<float>(lines);
        const float scale =
            std::min({along / std::max(Along(_cellSize, _startAxis), FIT_TOLERANCE),
                      acrossRoom / std::max(Along(_cellSize, across), FIT_TOLERANCE), mostScale});
        const bool alike = std::abs(scale - bestScale) <= FIT_TOLERANCE;
        if (scale > bestScale + FIT_TOLERANCE || (alike && lines == bestLines)) {
            bestScale = std::max(scale, bestScale);
            bestLines = lines;
            best.cellsPerLine = perLine;
        }
    }
    best.cellSize = _cellSize * std::max(bestScale, 0.0f);
    return best;
}

void GridLayout::PlaceFitted(Axis axis, const Fitted& fitted) {
    const std::vector<RectTransform*>& children = LayoutChildRects();
    const int count = static_cast<int>(children.size());
    const int lines = LinesFor(count, fitted.cellsPerLine);
    const Vector2 step = fitted.cellSize + _spacing;
    const auto spanOf = [&](int cells) {
        return Along(step, axis) * static_cast<float>(cells) - Along(_spacing, axis);
    };
    for (int index = 0; index < count; ++index) {
        const int line = index / fitted.cellsPerLine;
        const int cell = index % fitted.cellsPerLine;
        float start = 0.0f;
        int place = 0;
        if (axis == _startAxis) {
            // A short last line stands where the alignment puts it, and not under the start of the others.
            const int inLine = std::min(fitted.cellsPerLine, count - line * fitted.cellsPerLine);
            start = StartOffset(axis, spanOf(inLine));
            place = cell;
        } else {
            start = StartOffset(axis, spanOf(lines));
            place = line;
        }
        const float cellStart = start + Along(step, axis) * static_cast<float>(place);
        RectTransform& child = *children[index];
        if (!_scalesCells) {
            PlaceChild(child, axis, cellStart, Along(fitted.cellSize, axis));
            continue;
        }
        // A child scales about its pivot: it stands where its scaled rectangle fills the cell.
        const float scale =
            Along(_cellSize, axis) > 0.0f ? Along(fitted.cellSize, axis) / Along(_cellSize, axis) : 0.0f;
        const float fromEdge = axis == Axis::Horizontal ? child.Pivot().x : 1.0f - child.Pivot().y;
        PlaceChild(child, axis, cellStart + fromEdge * Along(_cellSize, axis) * (scale - 1.0f),
                   Along(_cellSize, axis));
        child.SetLocalScale({scale, scale, 1.0f});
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

/*
 * Arranges list cells in lines along a start axis and reuses a pool of them for a longer list. The
 * horizontal pass scales and sizes the cells; the vertical pass then positions them on both axes,
 * so it relies on the sizes being set. Scrolling repeats the vertical pass alone, in which the
 * line wrapping of the base class moves pool lines on to other rows. Cell counts come from the
 * constraint or, when that is flexible, from the pool and the room.
 */
#include "framework/lists/wrapped_grid_layout_group.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Tessark::UI {
namespace {

// Cells that fill their room exactly must not be lost to rounding.
constexpr float FIT_TOLERANCE = 0.001f;
// Scaled cells stand this share shy of filling their room exactly, so that the count of cells a line that
// their size gives is the count that they were fitted in.
constexpr float FIT_SHARE = 0.00001f;

// Seven cells at three a line give 6 / 3 + 1 = 3 lines, and six give 2. Taking one off the count,
// instead of adding to it, cannot overflow when perLine is the largest int, as CellsThatFit may
// return.
int DivideRoundingUp(int count, int perLine) {
    return count == 0 ? 0 : (count - 1) / perLine + 1;
}

bool IsMirrored(WrappedGridLayoutGroup::Corner corner, Axis axis) {
    using enum WrappedGridLayoutGroup::Corner;
    return corner == LowerRight || corner == (axis == Axis::Horizontal ? UpperRight : LowerLeft);
}

// A cell without a canvas group counts as hidden, as one at alpha 0 does.
bool IsShown(const Ref<RectTransform>& child) {
    const Weak<CanvasGroup>& group = child->Parts().canvasGroup;
    return group && group->Alpha() > 0.0f;
}

}  // namespace

REGISTER_TYPE(WrappedGridLayoutGroup);

EdgeDistances WrappedGridLayoutGroup::GetItemDistanceFromEdges(const RectTransform& item,
                                                               const RectTransform& viewportRect) const {
    return DistancesOn(ScrollAxis(), item, Along(viewportRect.SizeDelta(), ScrollAxis()));
}

void WrappedGridLayoutGroup::CalculateLayoutInput(Axis axis) {
    const int count = static_cast<int>(LayoutChildRects().size());
    const auto sizeOf = [&](int cells) { return GetPadding().Total(axis) + SpanOf(axis, cells); };
    const bool isFlexible = _constraint == ConstraintType::Flexible;
    // A flexible grid asks for at least one column and prefers a square: ten cells give
    // ceil(sqrt(10)) = 4 columns.
    if (isFlexible && axis == Axis::Horizontal) {
        SetTotals(axis, {sizeOf(1), sizeOf(Math::CeilToInt(std::sqrt(static_cast<float>(count))))});
        return;
    }
    // The flexible row count is read from the host's present width, so the width has to be settled
    // before the vertical input is worked out.
    const int cells =
        isFlexible ? DivideRoundingUp(count, CellsThatFit(Axis::Horizontal)) : CellsOn(axis, count);
    SetTotals(axis, {sizeOf(cells), sizeOf(cells)});
}

float WrappedGridLayoutGroup::ScaleToFill(int dataCount, Vector2 viewportDimensions, float most) const {
    // Cells that share their line's length between them take its room already.
    if (dataCount <= 0 || most <= 1.0f || _cellsFillLine) {
        return 1.0f;
    }
    const Vector2 room = viewportDimensions -
                         Vector2{GetPadding().Total(Axis::Horizontal), GetPadding().Total(Axis::Vertical)};
    float best = 0.0f;
    if (_constraint == ConstraintType::Flexible) {
        // Of all the counts a line, the one whose cells stand largest; the pool then takes as many a line as
        // that size holds, which fit as well.
        for (int perLine = 1; perLine <= dataCount; ++perLine) {
            best = std::max(best, ScaleForLines(dataCount, perLine, room, most));
        }
    } else {
        const Axis fixedAxis =
            _constraint == ConstraintType::FixedColumnCount ? Axis::Horizontal : Axis::Vertical;
        // ScaleForLines wants the count across the scroll axis. Three fixed rows scrolling
        // sideways give it directly; three fixed columns scrolling sideways hold seven cells in
        // three rows.
        const int perLine =
            fixedAxis == ScrollAxis() ? DivideRoundingUp(dataCount, ConstraintCount()) : ConstraintCount();
        best = ScaleForLines(dataCount, perLine, room, most);
    }
    return std::max(best * (1.0f - FIT_SHARE), 1.0f);
}

float WrappedGridLayoutGroup::ScaleForLines(int dataCount, int perLine, Vector2 room, float most) const {
    const Axis lineAxis = OtherAxis(ScrollAxis());
    const int lines = DivideRoundingUp(dataCount, perLine);
    const auto scaleOn = [&](Axis axis, int cells) {
        const float length = GetItemDimension(axis);
        if (length <= 0.0f) {
            return most;
        }
        // Spacing keeps its size under scaling, so it leaves the room before the cells share the
        // rest.
        const float share = (Along(room, axis) - GetItemSpacing(axis) * static_cast<float>(cells - 1)) /
                            static_cast<float>(cells);
        return share / length;
    };
    return std::min({scaleOn(lineAxis, perLine), scaleOn(ScrollAxis(), lines), most});
}

Vector2 WrappedGridLayoutGroup::ItemDimensionsOf(const RectTransform& listItem) const {
    return _cellSizeIsListItemSize ? listItem.Size() : _cellSize;
}

int WrappedGridLayoutGroup::CountItemsPerLine() const {
    return _constraint == ConstraintType::Flexible
               ? GetVisibleItemCount(OtherAxis(ScrollAxis()), RoundingMode::Floor)
               : ConstraintCount();
}

void WrappedGridLayoutGroup::PlaceChildren(Axis axis) {
    // Taken out while in use, in case placing a cell lays this group out again.
    std::vector<Ref<RectTransform>> children = std::move(_spareChildren);
    LayoutChildren(children);
    if (axis == Axis::Horizontal) {
        // Cells keep a scale of their own, as a chosen card grown about its middle, unless the list scales
        // them.
        if (ItemScale() != 1.0f || _scaledCells) {
            for (const Ref<RectTransform>& child : children) {
                child->SetLocalScale({ItemScale(), ItemScale(), 1.0f});
            }
        }
        // Stored after the test above, so the first pass back at scale 1 still resets the cells
        // and later ones leave their scale alone.
        _scaledCells = ItemScale() != 1.0f;
        SizeCells(children);
    } else if (!children.empty()) {
        PositionCells(children);
    }
    // Emptied so that no cell is held between passes, while the vector keeps its capacity.
    children.clear();
    _spareChildren = std::move(children);
}

int WrappedGridLayoutGroup::CellsOn(Axis axis, int childCount) const {
    if (_constraint == ConstraintType::Flexible) {
        // The rows are dealt out by the pool's lines, so those hold whatever the padding or a resize leaves.
        const bool isPoolLine = axis != ScrollAxis() && ItemCountAlongNonScrollAxis() > 0;
        return isPoolLine ? ItemCountAlongNonScrollAxis() : CellsThatFit(axis);
    }
    const Axis fixedAxis =
        _constraint == ConstraintType::FixedColumnCount ? Axis::Horizontal : Axis::Vertical;
    return axis == fixedAxis ? ConstraintCount() : DivideRoundingUp(childCount, ConstraintCount());
}

int WrappedGridLayoutGroup::CellsThatFit(Axis axis) const {
    // With no step to divide by, a line is never full.
    if (StepOn(axis) <= 0.0f) {
        return std::numeric_limits<int>::max();
    }
    // One spacing is added since n cells have n - 1 gaps: 320 wide, cells of 100 and spacing 10
    // give 330 / 110 = 3.
    const float room = Along(HostRect().Size(), axis) - GetPadding().Total(axis) + GetItemSpacing(axis);
    return std::max(Math::FloorToInt((room + FIT_TOLERANCE) / StepOn(axis)), 1);
}

void WrappedGridLayoutGroup::SizeCells(Children children) const {
    for (const Ref<RectTransform>& child : children) {
        child->SetAnchors(Vector2::Up(), Vector2::Up());
        if (!_cellSizeIsListItemSize) {
            child->SetSizeDelta(_cellSize);
        }
        if (_cellsFillLine) {
            child->SetSize(_startAxis, CellLengthOn(_startAxis));
        }
    }
}

float WrappedGridLayoutGroup::CellLengthOn(Axis axis) const {
    const float given = _cellSizeIsListItemSize ? GetItemDimension(axis) : Along(_cellSize, axis);
    const Axis fixedAxis =
        _constraint == ConstraintType::FixedColumnCount ? Axis::Horizontal : Axis::Vertical;
    // Sharing needs a fixed count that runs along the line; otherwise the given length stands.
    if (!_cellsFillLine || _constraint == ConstraintType::Flexible || axis != _startAxis ||
        axis != fixedAxis) {
        return given;
    }
    const int cells = ConstraintCount();
    const float room = Along(HostRect().Size(), axis) - GetPadding().Total(axis) -
                       GetItemSpacing(axis) * static_cast<float>(cells - 1);
    // Three cells 10 apart in 320 take 100 each if given 80; in 200 their share is 60, so they
    // stay at 80 and run over.
    return std::max(given, room / static_cast<float>(cells));
}

void WrappedGridLayoutGroup::PositionCells(Children children) const {
    const int count = static_cast<int>(children.size());
    const Axis lineAxis = OtherAxis(_startAxis);
    const int cellsPerLine = CellsOn(_startAxis, count);
    // A pool smaller than a line makes one short line, which is aligned by its own length.
    const int usedCells = std::min(cellsPerLine, count);
    const int poolLines = DivideRoundingUp(count, cellsPerLine);
    const int usedLines = std::min(CellsOn(lineAxis, count), poolLines);

    for (int line = 0; line < poolLines; ++line) {
        const int first = line * usedCells;
        const Children cells = children.subspan(first, std::min(usedCells, count - first));
        const float shift = CenteringShift(cells, cellsPerLine);
        const int wrappedLine = WrapLine(line, usedLines, true);
        const int row = IsMirrored(_startCorner, lineAxis) ? usedLines - 1 - wrappedLine : wrappedLine;
        for (int place = 0; place < std::ssize(cells); ++place) {
            const int column = IsMirrored(_startCorner, _startAxis) ? usedCells - 1 - place : place;
            PlaceCell(*cells[place], _startAxis, static_cast<float>(column) + shift, usedCells);
            PlaceCell(*cells[place], lineAxis, static_cast<float>(row), usedLines);
        }
    }
}

// In cells.
float WrappedGridLayoutGroup::CenteringShift(Children line, int cellsPerLine) const {
    // Two cells shown of five move by (5 - 2) / 2 = 1.5 cells; a line with none shown is not
    // shifted.
    const int shown = _centerAlignIncompleteAxis ? Lists::Count(line, &IsShown) : 0;
    return shown > 0 ? static_cast<float>(cellsPerLine - shown) / 2 : 0.0f;
}

void WrappedGridLayoutGroup::PlaceCell(RectTransform& child, Axis axis, float cell, int cellCount) const {
    const bool fills = _cellsFillLine && axis == _startAxis;
    const float size = fills ? CellLengthOn(axis) : Along(ItemDimensionsOf(child), axis);
    const float scale = fills ? 1.0f : ItemScale();
    const float step = size * scale + GetItemSpacing(axis);
    const float span =
        fills ? step * static_cast<float>(cellCount) - GetItemSpacing(axis) : SpanOf(axis, cellCount);
    const float origin = StartOffset(axis, span) + (axis == ScrollAxis() ? LeadingSpace() : 0.0f);
    // A scaled cell scales about its pivot: it stands where its scaled rectangle fills its place.
    const float pivot = Along(child.Pivot(), axis);
    const float fromEdge = axis == Axis::Horizontal ? pivot : 1.0f - pivot;
    // A cell of 100 at scale 1.5 with a centred pivot goes 0.5 * 100 * 0.5 = 25 further in, which
    // brings its grown edge back to the start of its place. The size handed on is the unscaled
    // one.
    PlaceChild(child, axis, origin + step * cell + fromEdge * size * (scale - 1.0f), size);
}

}  // namespace Tessark::UI

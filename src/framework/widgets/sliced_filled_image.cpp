/*
 * Draws a sprite cut into nine cells as a bar that fills along one axis. PopulateMesh first
 * settles the cases that need no slicing, then has Slice work out one grid of lines for the whole
 * mesh and passes each cell to AddFilledCell, which drops, cuts or keeps it against the fill line.
 * Cells do not depend on each other: they share just the grid and the component's fill settings,
 * so the loop order decides nothing but the order of the quads.
 */
#include "framework/widgets/sliced_filled_image.h"

#include "engine/core/log.h"
#include "engine/ui/image_meshes.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/image_extensions.h"

namespace Tessark::UI {
namespace {

constexpr int CELLS_PER_AXIS = 3;
constexpr int MIDDLE_CELL = 1;
constexpr size_t QUAD_VERTICES = 4;
constexpr size_t QUAD_INDICES = 6;

Edges Divided(const Edges& edges, float divisor) {
    return {edges.left / divisor, edges.bottom / divisor, edges.right / divisor, edges.top / divisor};
}

/// The lower left and the upper right corner of a cell.
std::array<Vector2, 2> CornersOf(const std::array<Vector2, 4>& lines, int column, int row) {
    return {Vector2{lines[column].x, lines[row].y}, Vector2{lines[column + 1].x, lines[row + 1].y}};
}

}  // namespace

REGISTER_TYPE(SlicedFilledImage);

void SlicedFilledImage::OnWake() {
    ImageExtensions::ForceStraightFill(*this);
}

void SlicedFilledImage::PopulateMesh(UiMesh& mesh) {
    const Ref<Sprite>& sprite = ActiveSprite();
    if (!sprite) {
        Image::PopulateMesh(mesh);
        return;
    }
    // Room for every cell, made with the first mesh: a bar that is empty then and fills later does not
    // allocate.
    constexpr size_t CELLS = CELLS_PER_AXIS * CELLS_PER_AXIS;
    mesh.vertices.reserve(QUAD_VERTICES * CELLS);
    mesh.indices.reserve(QUAD_INDICES * CELLS);
    const std::optional<Axis> axis = ImageExtensions::FillAxis(*this);
    // A mode without an axis is logged at each mesh build, and the bar then shows its whole sprite
    // below, whatever the fill.
    if (!axis) {
        LogError("Unsupported mode for SlicedFilledImage fill type");
    }
    if (!axis || !sprite->HasBorder()) {
        mesh.AddQuad(ImageExtensions::GetDrawingDimensions(false, *this, *sprite), ImageExtensions::OUTER_UV,
                     GetColor());
        return;
    }
    const SliceGrid grid = Slice(*sprite);
    for (int column = 0; column < CELLS_PER_AXIS; ++column) {
        for (int row = 0; row < CELLS_PER_AXIS; ++row) {
            if (FillsCenter() || column != MIDDLE_CELL || row != MIDDLE_CELL) {
                AddFilledCell(mesh, grid, *axis, column, row);
            }
        }
    }
}

SliceGrid SlicedFilledImage::Slice(const Sprite& sprite) const {
    const Rect& rect = HostRect().GetRect();
    // The border is divided before it is adjusted, so that it is in the same units as the
    // rectangle it has to fit.
    const Edges border = ImageExtensions::GetAdjustedBorders(Divided(sprite.Border(), PixelsPerUnit()), rect);
    const Edges outset = Divided(sprite.Outset(), PixelsPerUnit());
    // Lines run from the lower left to the upper right. A rectangle from 0 to 100 with borders of
    // 10 and 20 and no outset has its x lines at 0, 10, 80 and 100.
    return {.positions = {rect.Min() - Vector2{outset.left, outset.bottom},
                          rect.Min() + Vector2{border.left, border.bottom},
                          rect.Max() - Vector2{border.right, border.top},
                          rect.Max() + Vector2{outset.right, outset.top}},
            .uvs = {ImageExtensions::OUTER_UV.Min(), sprite.InnerUv().Min(), sprite.InnerUv().Max(),
                    ImageExtensions::OUTER_UV.Max()}};
}

void SlicedFilledImage::AddFilledCell(UiMesh& mesh, const SliceGrid& grid, Axis axis, int column,
                                      int row) const {
    std::array<Vector2, 2> corners = CornersOf(grid.positions, column, row);
    std::array<Vector2, 2> uvs = CornersOf(grid.uvs, column, row);
    const bool fillsFromStart = FillOrigin() == 0;
    // The fill is measured over the outset too. Between 0 and 100, a fill of 0.3 puts the cut at
    // 30 from the start, or at 70 from the far end.
    const float cut = std::lerp(Along(grid.positions.front(), axis), Along(grid.positions.back(), axis),
                                fillsFromStart ? FillAmount() : 1.0f - FillAmount());
    const float start = Along(corners[0], axis);
    const float end = Along(corners[1], axis);
    if (fillsFromStart ? start >= cut : end <= cut) {
        return;
    }
    if (start < cut && cut < end) {
        const size_t movedCorner = fillsFromStart ? 1 : 0;
        Along(corners[movedCorner], axis) = cut;
        // A border cell loses texture in proportion, so what is left keeps its scale: cut at 90, a
        // cell from 80 to 100 keeps half its uvs. The middle cell keeps all of them and is
        // squeezed instead.
        if ((axis == Axis::Horizontal ? column : row) != MIDDLE_CELL) {
            Along(uvs[movedCorner], axis) =
                Along(Lerp(uvs[0], uvs[1], Math::InverseLerp(start, end, cut)), axis);
        }
    }
    mesh.AddQuad(Rect::FromMinMax(corners[0], corners[1]), Rect::FromMinMax(uvs[0], uvs[1]), GetColor());
}

}  // namespace Tessark::UI

/*
 * Builds the meshes of an image: a grid of three by three cells for plain, sliced and
 * straight-filled pictures, and a fan of triangles for radial fills. Stretched and Sliced lay down
 * the grid's lines and texture coordinates, and SliceGrid::AddTo clips each cell to the visible
 * part. RadialFill::AddTo works in the unit square, whose points serve as texture coordinates and,
 * scaled to the area, as positions.
 */
#include "engine/ui/image_meshes.h"

#include "engine/render/sprite.h"

namespace Engine {
namespace {

constexpr int CELLS_PER_AXIS = 3;
constexpr int MIDDLE_CELL = 1;
constexpr int ORIGIN_COUNT = 4;

// The angle from the middle of a square's edge to its corner.
constexpr float OCTANT_DEGREES = 45.0f;

/// A full radial fill in the unit square: its centre, and the angle at which it starts to turn clockwise.
struct Sweep {
    Vector2 center;
    float startDegrees;
};

// Angles run counter-clockwise from the right, so the quarter at the bottom left starts upward at
// 90 and turns clockwise to 0. The starts are multiples of 90, which the fan's steps rely on to
// meet the corners.
constexpr Sweep QUARTER_SWEEPS[ORIGIN_COUNT] = {{{0, 0}, 90}, {{0, 1}, 0}, {{1, 1}, 270}, {{1, 0}, 180}};
constexpr Sweep HALF_SWEEPS[ORIGIN_COUNT] = {
    {{0.5f, 0}, 180}, {{0, 0.5f}, 90}, {{0.5f, 1}, 0}, {{1, 0.5f}, 270}};
constexpr Sweep FULL_SWEEPS[ORIGIN_COUNT] = {
    {{0.5f, 0.5f}, 270}, {{0.5f, 0.5f}, 0}, {{0.5f, 0.5f}, 90}, {{0.5f, 0.5f}, 180}};

// The sweep, and the degrees that it covers.
std::pair<Sweep, float> SweepOf(Image::FillMethod method, int origin) {
    const int index = Math::Clamp(origin, 0, ORIGIN_COUNT - 1);
    switch (method) {
        case Image::FillMethod::Radial90:
            return {QUARTER_SWEEPS[index], 90.0f};
        case Image::FillMethod::Radial180:
            return {HALF_SWEEPS[index], 180.0f};
        default:
            return {FULL_SWEEPS[index], 360.0f};
    }
}

// Where a ray from the centre leaves the unit square.
Vector2 RimPoint(Vector2 center, float degrees) {
    const Vector2 direction{std::cos(degrees * Math::DEG_TO_RAD), std::sin(degrees * Math::DEG_TO_RAD)};
    // Reach is the distance to the farther side on each axis. Dividing by the larger component
    // puts the direction on a square, so that 45 degrees hits a corner even off centre: from (0.5,
    // 0) the direction becomes (1, 1), the reach is (0.5, 1), and the point is (1, 1).
    const Vector2 reach = Max(center, Vector2::One() - center);
    return center + reach * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

Vector2 LowerLeft(const Edges& edges) {
    return {edges.left, edges.bottom};
}

Vector2 UpperRight(const Edges& edges) {
    return {edges.right, edges.top};
}

Vector2 Ratio(Vector2 part, Vector2 whole) {
    return {whole.x != 0.0f ? part.x / whole.x : 1.0f, whole.y != 0.0f ? part.y / whole.y : 1.0f};
}

}  // namespace

SliceGrid SliceGrid::Stretched(const Rect& rect, const Sprite* sprite) {
    Vector2 min = rect.Min();
    Vector2 max = rect.Max();
    if (sprite != nullptr) {
        const Vector2 scale = Ratio(rect.Size(), sprite->Size());
        min -= LowerLeft(sprite->Outset()) * scale;
        max += UpperRight(sprite->Outset()) * scale;
    }
    // The doubled lines leave the outer cells without an area, and AddTo skips them.
    return {{min, min, max, max}, {Vector2::Zero(), Vector2::Zero(), Vector2::One(), Vector2::One()}};
}

SliceGrid SliceGrid::Sliced(const Rect& rect, const Sprite& sprite, float pixelsPerUnit) {
    const Edges& border = sprite.Border();
    const Vector2 rims = LowerLeft(border) + UpperRight(border);
    float scale = 1.0f / pixelsPerUnit;
    for (const Axis axis : BOTH_AXES) {
        if (Along(rims, axis) > 0.0f) {
            // The tighter axis sets one scale for both: at one pixel per unit, rims of 40 on each
            // axis in a rectangle of 100 by 20 shrink to half, and the inner lines meet but do not
            // cross.
            scale = std::min(scale, Along(rect.Size(), axis) / Along(rims, axis));
        }
    }
    const Rect innerUv = sprite.InnerUv();
    return {{rect.Min() - LowerLeft(sprite.Outset()) * scale, rect.Min() + LowerLeft(border) * scale,
             rect.Max() - UpperRight(border) * scale, rect.Max() + UpperRight(sprite.Outset()) * scale},
            {Vector2::Zero(), innerUv.Min(), innerUv.Max(), Vector2::One()}};
}

void SliceGrid::AddTo(UiMesh& mesh, const Rect& visible, Color color, bool withCenter) const {
    const auto cellOf = [](const std::array<Vector2, 4>& lines, int column, int row) {
        return Rect::FromMinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
    };
    for (int column = 0; column < CELLS_PER_AXIS; ++column) {
        for (int row = 0; row < CELLS_PER_AXIS; ++row) {
            const Rect cell = cellOf(positions, column, row);
            const Rect shown = cell.Intersection(visible);
            if (shown.IsEmpty() || (!withCenter && column == MIDDLE_CELL && row == MIDDLE_CELL)) {
                continue;
            }
            const Rect uv = cellOf(uvs, column, row);
            const auto uvAt = [&](Vector2 point) {
                // A clipped cell shows the matching part of its texture: cut to the left quarter
                // of its width, one with coordinates from 0.2 to 0.8 ends at 0.35.
                return uv.Min() + uv.Size() * Ratio(point - cell.Min(), cell.Size());
            };
            mesh.AddQuad(shown, Rect::FromMinMax(uvAt(shown.Min()), uvAt(shown.Max())), color);
        }
    }
}

// A fan of triangles, each within one octant, so that its outer side runs along an edge of the area.
void RadialFill::AddTo(UiMesh& mesh, const Rect& area, Color color) const {
    const auto [sweep, fullDegrees] = SweepOf(method, origin);
    // Counter-clockwise, the fill begins where a full clockwise one would end: at 0 instead of 90
    // for the bottom left quarter.
    const float start = isClockwise ? sweep.startDegrees : sweep.startDegrees - fullDegrees;
    const float turn = isClockwise ? -1.0f : 1.0f;
    const float degrees = fullDegrees * Math::Clamp01(amount);
    const auto addVertex = [&](Vector2 uv) {
        mesh.vertices.push_back({Vector3(area.Min() + area.Size() * uv), color, uv});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    };

    const uint32_t center = addVertex(sweep.center);
    uint32_t previous = addVertex(RimPoint(sweep.center, start));
    // At 0.3 of a full circle, 108 degrees, the steps reach 45, 90 and 108 and give three
    // triangles; at 0 there are none. A longer step would cut across a corner.
    for (float done = 0.0f; done < degrees; done += OCTANT_DEGREES) {
        const float reached = std::min(done + OCTANT_DEGREES, degrees);
        const uint32_t next = addVertex(RimPoint(sweep.center, start + turn * reached));
        mesh.indices.insert(mesh.indices.end(), {center, previous, next});
        previous = next;
    }
}

}  // namespace Engine

/*
 * Measures how far a point lies from a shape's edge, in pixels from its centre: negative inside, 0
 * on the edge and positive outside. DistanceTo picks the formula for the form, then hollows the
 * result out if the shape has a band. Nothing is stored between calls.
 */
#include "engine/render/art/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Art {
namespace {

// These run for every pixel, so they use nothing that the compiler cannot inline.
float Square(Vector2 v) {
    return v.x * v.x + v.y * v.y;
}

// Stays squared so that callers take one root, after finding the nearest segment. A segment of no
// length counts as its first point, which avoids dividing by 0.
float SquaredDistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    const Vector2 offset = point - from;
    const float length = Square(along);
    const float t =
        length > 0 ? std::clamp((offset.x * along.x + offset.y * along.y) / length, 0.0f, 1.0f) : 0;
    return Square(offset - along * t);
}

float DistanceToBox(const Shape& shape, Vector2 point) {
    const size_t corner = point.y > 0 ? (point.x > 0 ? 1 : 0) : (point.x > 0 ? 2 : 3);
    const float radius = std::min({shape.radii[corner], shape.halfSize.x, shape.halfSize.y});
    // Measured from the centre of the corner's circle. With a half size of 10 and radius 4, the
    // point (10, 0) gives 4 and -6, and so a distance of 4 + 0 - 4 = 0; the centre gives -10.
    const float x = std::abs(point.x) - shape.halfSize.x + radius;
    const float y = std::abs(point.y) - shape.halfSize.y + radius;
    return std::sqrt(Square({std::max(x, 0.0f), std::max(y, 0.0f)})) + std::min(std::max(x, y), 0.0f) -
           radius;
}

// Exact for a circle, and close near the edge of any ellipse.
float DistanceToEllipse(Vector2 radii, Vector2 point) {
    const Vector2 unit{point.x / radii.x, point.y / radii.y};
    const float length = std::sqrt(Square(unit));
    const float slope = std::sqrt(Square({unit.x / radii.x, unit.y / radii.y}));
    // Dividing by the slope turns the scaled length back into pixels: for radius 10 and a point 15
    // away, 1.5 * 0.5 / 0.15 = 5. At the very centre the slope is 0, so the distance is given
    // directly.
    return slope > 0 ? length * (length - 1) / slope : -std::min(radii.x, radii.y);
}

float DistanceToPolygon(const std::vector<Vector2>& corners, Vector2 point) {
    float nearest = std::numeric_limits<float>::max();
    bool isInside = false;
    // Starting from the last corner closes the outline; the list must not be empty.
    Vector2 from = corners.back();
    for (const Vector2 to : corners) {
        nearest = std::min(nearest, SquaredDistanceToSegment(point, from, to));
        // Each edge crossed to the right of the point flips the side. A corner level with the
        // point counts as below it, so two edges that meet there aren't miscounted, and level
        // edges never reach the division.
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x)) {
            isInside = !isInside;
        }
        from = to;
    }
    return isInside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

float DistanceToStrokes(const std::vector<Vector2>& ends, Vector2 point) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t index = 0; index + 1 < ends.size(); index += 2) {
        nearest = std::min(nearest, SquaredDistanceToSegment(point, ends[index], ends[index + 1]));
    }
    return std::sqrt(nearest);
}

float DistanceToOutline(const Shape& shape, Vector2 point) {
    switch (shape.form) {
        case Shape::Form::Ellipse:
            return DistanceToEllipse(shape.halfSize, point);
        case Shape::Form::Polygon:
            // Taking the thickness off moves the edge outwards and rounds the corners.
            return DistanceToPolygon(shape.points, point) - shape.thickness;
        case Shape::Form::Strokes:
            return DistanceToStrokes(shape.points, point) - shape.thickness;
        default:
            return DistanceToBox(shape, point);
    }
}

}  // namespace

float Shape::DistanceTo(Vector2 point) const {
    const float distance = DistanceToOutline(*this, point);
    // The band lies inwards from the edge: with 12, distances of 0 and -12 both become 0, -6 stays
    // -6, and -20 becomes 8, which is in the hole.
    return band > 0 ? std::abs(distance + band / 2) - band / 2 : distance;
}

}  // namespace Engine::Art

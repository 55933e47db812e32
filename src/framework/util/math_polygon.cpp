/*
 * Tests a point against a polygon by counting the edges that pass on its +x side: an odd count
 * means inside. Contains first settles corners and points within the radius of an edge, so the
 * count decides only for points clear of the outline.
 */
#include "framework/util/math_polygon.h"

#include "engine/core/lists.h"
#include "framework/util/math_util.h"

namespace Tessark {

bool DMathPolygon::Contains(Vector3 point, float radius) const {
    if (OnVertex(point)) {
        return true;
    }
    bool isInside = false;
    for (size_t index = 0; index < Vertices.size(); ++index) {
        const Vector3 from = Vertices[index];
        const Vector3 to = Vertices[(index + 1) % Vertices.size()];
        if (MathUtil::DistSqrToSegment(from, to, point) <= radius * radius) {
            return true;
        }
        isInside ^= IsWestOfEdgeSafe(from, to, point);
    }
    return isInside;
}

bool DMathPolygon::OnVertex(Vector3 point) const {
    return Lists::Any(Vertices, [point](Vector3 vertex) { return MathUtil::IsSamePoint(vertex, point); });
}

bool DMathPolygon::IsWestOfEdgeSafe(Vector3 vertA, Vector3 vertB, Vector3 point) {
    return vertA.z <= vertB.z ? IsWestOfEdge(vertA, vertB, point) : IsWestOfEdge(vertB, vertA, point);
}

bool DMathPolygon::IsWestOfEdge(Vector3 lowerVert, Vector3 higherVert, Vector3 point) {
    // The upper end is left out, so that a vertex level with the point is not crossed twice.
    if (point.z < lowerVert.z || point.z >= higherVert.z) {
        return false;
    }
    const Vector3 edge = higherVert - lowerVert;
    const Vector3 way = point - lowerVert;
    // Compares x positions at the point's height without dividing; edge.z is above 0 here. For an
    // edge from x 0, z 0 to x 4, z 4 and a point at x 1, z 2, 2 * 4 > 4 * 1 holds: the edge passes
    // at x 2.
    return way.z * edge.x > edge.z * way.x;
}

}  // namespace Tessark

#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "framework/tessark.h"

namespace Tessark {

/// A polygon on the ground: x and z decide what lies inside, and y counts only in distances.
struct DMathPolygon {
    /// True inside the polygon, or within `radius` of its outline.
    bool Contains(Vector3 point, float radius) const;
    bool OnVertex(Vector3 point) const;

    /// Whether the edge passes on the +x side of the point. The first form takes its ends in any order.
    static bool IsWestOfEdgeSafe(Vector3 vertA, Vector3 vertB, Vector3 point);
    static bool IsWestOfEdge(Vector3 lowerVert, Vector3 higherVert, Vector3 point);

    /// In order around the polygon.
    std::vector<Vector3> Vertices{};
};

}  // namespace Tessark

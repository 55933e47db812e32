#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/ribbon.h"
#include "engine/render/renderer.h"

namespace Engine {

/// A strip through points that faces the camera. Its width is in world units, whatever the object's scale.
class LineRenderer final : public Renderer {
public:
    Geometry GeometryFor(const Camera& camera) override;
    void OnAttached() override;

    SERIALIZED(std::vector<Vector3>, Positions);
    /// Otherwise the positions are in the object's own space.
    SERIALIZED(bool, UsesWorldSpace, false);
    /// Both run from 0 at the first point to 1 at the last.
    SERIALIZED(Curve, Width, "0.1");
    SERIALIZED(Curve, Colors, "#fff");
    /// The texture repeats after this length; with 0 it is stretched over the whole line.
    SERIALIZED(float, TileLength, 0);

private:
    Ref<Mesh> _mesh = New<Mesh>();
    /// The points of this frame, and those that the mesh was last built from, facing `_builtNormal`: a line
    /// that stands where it stood, seen from where it was, keeps its mesh and the driver's copy of it.
    std::vector<RibbonPoint> _points;
    std::vector<RibbonPoint> _builtPoints;
    Vector3 _builtNormal;
};

}  // namespace Engine

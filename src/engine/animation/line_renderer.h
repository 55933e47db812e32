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
    /// A strip as one camera sees it, and the points and the facing that it was built from: a line that
    /// stands where it stood, seen from where it was, keeps its mesh and the driver's copy of it, whatever
    /// other cameras (as those that draw into a texture) see it from.
    struct Strip {
        const Camera* camera = nullptr;
        Ref<Mesh> mesh = New<Mesh>();
        std::vector<RibbonPoint> points;
        Vector3 normal;
    };
    /// The cameras that a line is seen by are few; past this many, the one seen longest ago is built again.
    static constexpr size_t MOST_STRIPS = 4;

    Strip& StripFor(const Camera& camera);

    /// The points of this frame.
    std::vector<RibbonPoint> _points;
    std::vector<Strip> _strips;
    size_t _nextStrip = 0;
};

}  // namespace Engine

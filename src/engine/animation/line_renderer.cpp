/*
 * Draws a line as a ribbon that faces the camera, which is why each camera gets a strip with a
 * mesh of its own. The points are gathered in world space, given width and colour by their share
 * of the length, and compared with those the strip was last built from. The mesh is rebuilt only
 * when they or the camera's direction differ.
 */
#include "engine/animation/line_renderer.h"

#include "engine/animation/ribbon.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Engine {

REGISTER_TYPE(LineRenderer);

Renderer::Geometry LineRenderer::GeometryFor(const Camera& camera) {
    std::vector<RibbonPoint>& points = _points;
    points.clear();
    float length = 0;
    for (const Vector3& given : Positions) {
        const Vector3 position = UsesWorldSpace ? given : GetTransform()->TransformPoint(given);
        length += points.empty() ? 0 : Distance(points.back().position, position);
        // `u` holds the running length for now; the second loop needs the total before it can turn
        // it into a share.
        points.push_back({.position = position, .u = length});
    }
    // Covers no points, a single one and points that coincide, and guards the division below.
    if (length < Math::EPSILON) {
        return {};
    }
    for (RibbonPoint& point : points) {
        const float share = point.u / length;
        point.width = Width.Evaluate(share);
        point.color = Colors.ColorAt(share);
        point.u = TileLength > 0 ? point.u / TileLength : share;
    }

    const Vector3 normal = -camera.GetTransform()->Forward();
    Strip& strip = StripFor(camera);
    if (points != strip.points || normal != strip.normal) {
        MeshData& mesh = strip.mesh->Edit();
        mesh.Clear();
        AddRibbon(mesh, points, normal);
        strip.points = points;
        strip.normal = normal;
    }
    return {strip.mesh.Get(), Matrix4::Identity()};
}

LineRenderer::Strip& LineRenderer::StripFor(const Camera& camera) {
    for (Strip& strip : _strips) {
        if (strip.camera == &camera) {
            return strip;
        }
    }
    if (_strips.size() < MOST_STRIPS) {
        return _strips.emplace_back(Strip{.camera = &camera});
    }
    // When all strips are taken, they are handed on in turn.
    Strip& reused = _strips[_nextStrip];
    _nextStrip = (_nextStrip + 1) % MOST_STRIPS;
    reused.camera = &camera;
    // Forces a rebuild for the new camera, since the points compared with these are never empty
    // here.
    reused.points.clear();
    return reused;
}

void LineRenderer::OnAttached() {
    if (!SharedMaterial()) {
        SetSharedMaterial(NewEffectMaterial());
    }
}

}  // namespace Engine

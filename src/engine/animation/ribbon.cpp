/*
 * Builds flat strips for trails and similar effects, and the material they use by default.
 */
#include "engine/animation/ribbon.h"

#include <algorithm>

#include "engine/render/material.h"

namespace Engine {

void AddRibbon(MeshData& mesh, std::span<const RibbonPoint> points, Vector3 normal) {
    const auto edge = [&](size_t index, float v) {
        const RibbonPoint& point = points[index];
        // The direction at a point runs between its neighbours, clamped at the ends: of three
        // points, the middle one uses 0 and 2. Adjoining quads thus compute the same edge and
        // leave no gap. Fewer than two points add nothing.
        const Vector3 before = points[index == 0 ? 0 : index - 1].position;
        const Vector3 after = points[std::min(index + 1, points.size() - 1)].position;
        const Vector3 across = Cross(after - before, normal).Normalized() * point.width;
        return MeshVertex{point.position + across * (v - 0.5f), normal, {point.u, v}, point.color};
    };
    for (size_t i = 1; i < points.size(); ++i) {
        mesh.AddQuad(edge(i - 1, 0), edge(i - 1, 1), edge(i, 1), edge(i, 0));
    }
}

Ref<Material> NewEffectMaterial() {
    const Ref<Material> material = New<Material>(Shader::UNLIT);
    material->SetBlend(Material::BlendMode::Transparent);
    return material;
}

}  // namespace Engine

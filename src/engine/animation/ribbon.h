#pragma once

#include <span>

#include "engine/render/mesh.h"

namespace Engine {

class Material;

struct RibbonPoint {
    Vector3 position;
    float width = 0;
    Color color;
    /// The texture's horizontal coordinate.
    float u = 0;

    bool operator==(const RibbonPoint&) const = default;
};

/// Adds a strip through the points whose flat side is turned towards `normal`.
void AddRibbon(MeshData& mesh, std::span<const RibbonPoint> points, Vector3 normal);

/// A new material for effects that name none: unlit, blended and coloured by its vertices.
Ref<Material> NewEffectMaterial();

}  // namespace Engine

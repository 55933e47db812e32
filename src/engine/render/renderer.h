#pragma once

#include <vector>

#include "engine/core/serialized.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Engine {

class Camera;
class MovingSprites;

/// The base of everything that is drawn in the world. It shows while it is active and enabled, once with
/// each of its materials. A subclass that overrides OnEnable or OnDisable calls these too.
class Renderer : public Component {
public:
    struct Geometry {
        /// Null draws nothing, unless there are sprites.
        const Mesh* mesh = nullptr;
        Matrix4 toWorld;
        /// Drawn in place of a mesh.
        MovingSprites* sprites = nullptr;
    };

    /// The renderers that show now.
    static const std::vector<Renderer*>& All();

    /// The materials as they are, which other renderers may use too. The first is null when there is none.
    Ref<Material> SharedMaterial() const;
    const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterial(Ref<Material> material);
    void SetSharedMaterials(std::vector<Ref<Material>> materials);

    /// The materials to change for this renderer alone: the first call replaces them by copies.
    Ref<Material> OwnMaterial();
    const std::vector<Ref<Material>>& OwnMaterials();

    /// Values that hold over those of the materials, for this renderer alone.
    MaterialPropertyBlock& PropertyBlock() { return _propertyBlock; }

    /// Paints now the pictures that it shows, its own or its materials', and has them go to the driver with
    /// the next frame drawn, also while it is hidden: an effect first shown in the middle of a fight then
    /// neither paints, uploads nor allocates.
    void MakeTexturesReady() const;

    /// Among blended surfaces, lower orders are drawn first, however far they are.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Asked for only when a camera really draws.
    virtual Geometry GeometryFor(const Camera& camera) = 0;

    void OnFieldsLoaded() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SERIALIZED_OPTIONAL(std::vector<Ref<Material>>, _materials);
    /// A template's short way to give a single material.
    SERIALIZED_OPTIONAL(Ref<Material>, _material);
    SERIALIZED(int, _sortingOrder);
    MaterialPropertyBlock _propertyBlock;
    bool _ownsMaterials = false;
};

}  // namespace Engine

#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// A soft dark spot that lies flat at its object's place, however that is turned. It needs no material.
class BlobShadow final : public Renderer {
public:
    Geometry GeometryFor(const Camera& camera) override;

    SERIALIZED(float, Radius, 0.7f);
    SERIALIZED(float, Opacity, 0.5f);

private:
    Ref<Mesh> _plane;
};

}  // namespace Engine

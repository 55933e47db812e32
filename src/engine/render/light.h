#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

enum class LightType { Spot, Directional, Point };

/// Shines along its object's forward direction, or from its place. A camera that sees no directional light
/// lights the world from over its shoulder, so that a lone model always shows.
class Light final : public Component {
public:
    static const std::vector<Light*>& All();

    SERIALIZED(LightType, Kind, LightType::Directional);
    SERIALIZED(Engine::Color, Color, 1, 1, 1);
    SERIALIZED(float, Intensity, 1);
    SERIALIZED(float, Range, 10);
    /// The whole width of the cone, and of its fully lit core.
    SERIALIZED(float, SpotAngle, 30);
    SERIALIZED(float, InnerSpotAngle, 20);
    /// It serves the cameras that see any of these layers.
    SERIALIZED(LayerMask, CullingMask);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine

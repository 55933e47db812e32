#pragma once

#include "engine/core/color.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"

namespace Engine {

/// The light and air that everything in the world shares.
struct RenderSettings {
    /// Gradient lights upward faces with the sky colour and downward ones with the ground colour.
    enum class AmbientKind { Gradient, Flat };
    enum class FogKind { Linear, Exponential, ExponentialSquared };

    /// Those of the SceneLighting that was enabled last, or the defaults. They may be changed.
    static RenderSettings& Current();

    SERIALIZED(AmbientKind, AmbientMode, AmbientKind::Gradient);
    SERIALIZED(Color, AmbientSkyColor, 0.5f, 0.54f, 0.66f);
    SERIALIZED(Color, AmbientGroundColor, 0.3f, 0.26f, 0.3f);

    SERIALIZED(bool, Fog);
    SERIALIZED(Color, FogColor, 0.6f, 0.7f, 0.85f);
    SERIALIZED(FogKind, FogMode, FogKind::Linear);
    SERIALIZED(float, FogStart, 20);
    SERIALIZED(float, FogEnd, 80);
    SERIALIZED(float, FogDensity, 0.01f);

    SERIALIZED(bool, Sky);
    SERIALIZED(Color, SkyTopColor, 0.2f, 0.4f, 0.8f);
    SERIALIZED(Color, SkyHorizonColor, 0.6f, 0.7f, 0.85f);
};

/// A scene's own render settings, which hold while it is enabled.
class SceneLighting final : public Component, public RenderSettings {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine

#pragma once

#include <array>

#include "engine/core/color.h"
#include "engine/render/gl/viewpoint.h"
#include "engine/render/render_pipeline.h"

namespace Engine {
class Light;
}

namespace Engine::Gl {

class FrameKey;
class Program;

/// The lights, fog and colour grading that one viewpoint sees, in the form that the shaders take.
class Atmosphere {
public:
    explicit Atmosphere(const Viewpoint& viewpoint);

    void ApplyTo(const Program& program) const;
    /// With the render settings that the shaders take besides.
    void AddTo(FrameKey& key) const;

private:
    using PerLight = std::array<Vector4, RenderPipeline::MAX_LIGHTS>;

    void ChooseLights(const Viewpoint& viewpoint);
    void AddLight(const Light& light);
    void AddLight(Vector4 place, Vector3 direction, Color color, float edgeCosine, float coreCosine);
    void BlendVolumes();

    int _lightCount = 0;
    PerLight _lightPlaces;
    PerLight _lightAims;
    PerLight _lightColors;
    Color _tint = Color::White();
    float _saturation = 1;
    float _vignette = 0;
    Vector2 _pixelSize;
};

}  // namespace Engine::Gl

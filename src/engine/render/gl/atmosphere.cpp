/*
 * Gathers what one viewpoint needs for lighting, fog, sky and colour grading, and passes it on as
 * shader uniforms or as parts of a frame key. The constructor settles the lights and the grade
 * once. ApplyTo and AddTo then combine these with the RenderSettings current at the time of their
 * call. Lights lie in three parallel arrays that fill up together, with cone cosines packed into
 * the fourth components.
 */
#include "engine/render/gl/atmosphere.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app_static.h"
#include "engine/render/gl/frame_key.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_settings.h"
#include "engine/scene/transform.h"

namespace Engine::Gl {
namespace {

// In the viewpoint's own space, so the fallback light turns with the view; its length is about 1.
constexpr Vector3 OVER_THE_SHOULDER{0.45f, -0.6f, 0.66f};
constexpr Color DAYLIGHT{1, 0.96f, 0.88f};
// A cone that takes in every direction.
constexpr float OPEN_CONE = -2;

AppStatic<std::vector<const Light*>> s_lights;

// Takes the full angle of a cone: 60 degrees gives cos 30, about 0.866. A wider cone gives a
// smaller cosine.
float CosineOfHalf(float degrees) {
    return std::cos(degrees / 2 * Math::DEG_TO_RAD);
}

// Each kind of fog fills components of its own, so the shader gets no mode. Linear fog from 10 to
// 60 gives x = 10 and y = 1/50 = 0.02; the lower bound on the length avoids dividing by zero when
// start and end meet.
Vector4 FogTerms(const RenderSettings& settings) {
    if (!settings.Fog) {
        return {};
    }
    switch (settings.FogMode) {
        case RenderSettings::FogKind::Exponential:
            return {.z = settings.FogDensity};
        case RenderSettings::FogKind::ExponentialSquared:
            return {.w = settings.FogDensity};
        default:
            return {settings.FogStart, 1 / std::max(settings.FogEnd - settings.FogStart, Math::EPSILON)};
    }
}

}  // namespace

Atmosphere::Atmosphere(const Viewpoint& viewpoint) : _pixelSize(viewpoint.pixelSize) {
    ChooseLights(viewpoint);
    // Off screen, the grade keeps its initial values.
    if (viewpoint.isOnScreen) {
        BlendVolumes();
    }
}

void Atmosphere::ApplyTo(const Program& program) const {
    const RenderSettings& settings = RenderSettings::Current();
    const bool isFlat = settings.AmbientMode == RenderSettings::AmbientKind::Flat;
    program.Set("uAmbientSky", settings.AmbientSkyColor);
    program.Set("uAmbientGround", isFlat ? settings.AmbientSkyColor : settings.AmbientGroundColor);
    program.Set("uSkyTop", settings.SkyTopColor);
    program.Set("uSkyHorizon", settings.SkyHorizonColor);
    program.Set("uFogColor", settings.FogColor);
    program.Set("uFog", FogTerms(settings));
    program.Set("uLightCount", _lightCount);
    program.Set("uLightPlace", _lightPlaces);
    program.Set("uLightAim", _lightAims);
    program.Set("uLightColor", _lightColors);
    program.Set("uGradeTint", _tint);
    program.Set("uGrade", Vector4{_saturation, _vignette, _pixelSize.x, _pixelSize.y});
}

void Atmosphere::AddTo(FrameKey& key) const {
    const RenderSettings& settings = RenderSettings::Current();
    key.Add(static_cast<int>(settings.AmbientMode));
    key.Add(settings.AmbientSkyColor);
    key.Add(settings.AmbientGroundColor);
    key.Add(settings.SkyTopColor);
    key.Add(settings.SkyHorizonColor);
    key.Add(settings.FogColor);
    // Keyed as terms, so a setting that the current mode ignores, such as FogStart in exponential
    // fog, leaves the key alone.
    key.Add(FogTerms(settings));
    key.Add(settings.Sky);
    key.Add(_lightCount);
    for (int light = 0; light < _lightCount; ++light) {
        key.Add(_lightPlaces[light]);
        key.Add(_lightAims[light]);
        key.Add(_lightColors[light]);
    }
    key.Add(_tint);
    key.Add(_saturation);
    key.Add(_vignette);
    key.Add(_pixelSize);
}

void Atmosphere::ChooseLights(const Viewpoint& viewpoint) {
    // Kept from frame to frame, so that the lights are chosen without allocating.
    std::vector<const Light*>& lights = *s_lights;
    lights.clear();
    for (const Light* light : Light::All()) {
        if (light->Intensity > 0 && (light->CullingMask.Bits & viewpoint.layers.Bits) != 0) {
            lights.push_back(light);
        }
    }
    const auto distanceTo = [&viewpoint](const Light* light) {
        // Below any real distance, so directional lights sort to the front and are the last to be
        // dropped at the limit.
        return light->Kind == LightType::Directional
                   ? -1
                   : Distance(light->GetTransform()->Position(), viewpoint.position);
    };
    // By insertion, which keeps the order of equals as a stable sort would, without memory of its own; there
    // are few lights.
    for (size_t index = 1; index < lights.size(); ++index) {
        for (size_t at = index; at > 0 && distanceTo(lights[at]) < distanceTo(lights[at - 1]); --at) {
            std::swap(lights[at], lights[at - 1]);
        }
    }
    // After sorting, the first light tells whether there is a directional one at all. The fallback
    // takes the first slot and counts towards the limit: with a limit of 4, three of the scene's
    // lights remain.
    if (lights.empty() || lights.front()->Kind != LightType::Directional) {
        AddLight({}, viewpoint.rotation * OVER_THE_SHOULDER, DAYLIGHT, OPEN_CONE, OPEN_CONE);
    }
    // At least 1, as the fallback may already be in; at most what the pipeline allows, since
    // AddLight itself checks no bounds.
    const int maxLights = std::clamp(RenderPipeline::Active()->MaxLights, 1, RenderPipeline::MAX_LIGHTS);
    for (const Light* light : lights) {
        if (_lightCount < maxLights) {
            AddLight(*light);
        }
    }
}

void Atmosphere::AddLight(const Light& light) {
    const Vector3 position = light.GetTransform()->Position();
    // 0 for a directional light, which has no range; a range of 10 gives 0.1.
    const float inverseRange =
        light.Kind == LightType::Directional ? 0 : 1 / std::max(light.Range, Math::EPSILON);
    const bool isSpot = light.Kind == LightType::Spot;
    AddLight({position.x, position.y, position.z, inverseRange}, light.GetTransform()->Forward(),
             light.Color * light.Intensity, isSpot ? CosineOfHalf(light.SpotAngle) : OPEN_CONE,
             isSpot ? CosineOfHalf(light.InnerSpotAngle) : OPEN_CONE);
}

void Atmosphere::AddLight(Vector4 place, Vector3 direction, Color color, float edgeCosine, float coreCosine) {
    _lightPlaces[_lightCount] = place;
    _lightAims[_lightCount] = {direction.x, direction.y, direction.z, edgeCosine};
    _lightColors[_lightCount] = {color.r, color.g, color.b, coreCosine};
    ++_lightCount;
}

void Atmosphere::BlendVolumes() {
    for (const PostProcessVolume* volume : PostProcessVolume::All()) {
        // Each volume blends over the result of those before it, so order counts: from 1,
        // saturations 0 and then 1 at weight 0.5 give 0.5 and then 0.75, but the other way round 1
        // and then 0.5.
        _tint = Lerp(_tint, volume->Tint, volume->Weight);
        _saturation = Math::Lerp(_saturation, volume->Saturation, volume->Weight);
        _vignette = Math::Lerp(_vignette, volume->Vignette, volume->Weight);
    }
}

}  // namespace Engine::Gl

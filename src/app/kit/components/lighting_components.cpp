/*
 * Puts a scene's ambient light, fog, unit rim light and floor mirror into effect. The override
 * swaps values with the render settings as it is enabled and disabled, while the rim light writes
 * global shader values anew in each update. The mirror finds its camera and probe once at start,
 * then moves and renders the probe in each update through `MirrorReflection`, which the author's
 * preview shares.
 */
#include "app/kit/components/lighting_components.h"

#include "app/services/graphics_settings.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "framework/logging/log.h"

namespace Taviolo {
namespace {

constexpr PropertyId RIM_COLOR = Shader::PropertyToId("_GlobalUnitRimColor");
constexpr PropertyId RIM_DIRECTION = Shader::PropertyToId("_GlobalUnitRimDir");
constexpr PropertyId RIM_MIN = Shader::PropertyToId("_GlobalUnitRimMin");
constexpr PropertyId RIM_MAX = Shader::PropertyToId("_GlobalUnitRimMax");

/// Between the render settings and an override's data, either way.
void CopyLighting(const auto& from, auto& to) {
    // A field added to `LightingOverride::DData` must be copied here too, or it is neither applied
    // nor put back.
    to.AmbientMode = from.AmbientMode;
    to.AmbientSkyColor = from.AmbientSkyColor;
    to.Fog = from.Fog;
    to.FogColor = from.FogColor;
    to.FogMode = from.FogMode;
    to.FogStart = from.FogStart;
    to.FogEnd = from.FogEnd;
    to.FogDensity = from.FogDensity;
}

}  // namespace

REGISTER_TYPE(LightingOverride);
REGISTER_TYPE(GlobalRimLight);
REGISTER_TYPE(ReflectionProbeQualitySettings);
REGISTER_TYPE(UpdateReflectionProbe);
REGISTER_TYPE(ReflectionPreview);

// Applied twice in a row, it keeps the scene's values of the first time, so that a restore brings those back.
void LightingOverride::ApplySceneLighting() {
    if (!std::exchange(_setOverrides, true)) {
        CopyLighting(RenderSettings::Current(), _previousData);
    }
    // Runs on a repeated call as well, so that values changed in `_data` since the first one take
    // effect.
    CopyLighting(_data, RenderSettings::Current());
}

void LightingOverride::RestoreSceneLighting() {
    // Without the flag, a restore with no apply before it would write the unfilled `_previousData`
    // over the scene's light.
    if (std::exchange(_setOverrides, false)) {
        CopyLighting(_previousData, RenderSettings::Current());
    }
}

void GlobalRimLight::UpdateGlobalShaderVars() {
    if (!_light) {
        Shader::SetGlobalColor(RIM_COLOR, Color::Clear());
        return;
    }
    // Read anew each time, so the rim follows the light's object as it turns.
    const Vector3 direction = _lightTransform->Forward();
    Shader::SetGlobalColor(RIM_COLOR, _light->Color);
    Shader::SetGlobalVector(RIM_DIRECTION, {direction.x, direction.y, direction.z, 0.0f});
    Shader::SetGlobalFloat(RIM_MIN, _rimMin);
    Shader::SetGlobalFloat(RIM_MAX, _rimMax);
}

void GlobalRimLight::OnEnable() {
    _light = GetComponent<Light>();
    if (_light) {
        _lightTransform = _light->GetTransform();
        // Only the light's own shining stops: its colour and direction are still read for the rim.
        _light->SetEnabled(false);
    }
}

void GlobalRimLight::OnDisable() {
    Shader::SetGlobalColor(RIM_COLOR, Color::Clear());
}

const ReflectionProbeQualitySettings::QualitySettings& ReflectionProbeQualitySettings::ForCurrentLevel()
    const {
    switch (GraphicsSettings::Current()) {
        case Serverproto::HIGH_GRAPHICS_SETTING:
            return High;
        case Serverproto::MEDIUM_GRAPHICS_SETTING:
            return Medium;
        // Any level other than high and medium, an unknown one included, gets the cheapest
        // settings.
        default:
            return Low;
    }
}

void MirrorReflection(const Ref<Transform>& cameraTransform, const Ref<ReflectionProbe>& probe) {
    // Also what keeps `UpdateReflectionProbe` idle when its start returned early and left one of
    // the two null.
    if (!cameraTransform || !probe) {
        return;
    }
    // Mirrors in the plane y = 0: a camera at (3, 10, -4) puts the probe at (3, -10, -4).
    const Vector3 mirrored = cameraTransform->Position() * Vector3(1.0f, -1.0f, 1.0f);
    probe->GetTransform()->SetPosition(mirrored);
    probe->Size.y = 2.0f * Distance(mirrored, Vector3::Down()) + 1.0f;
    probe->RenderProbe();
}

void UpdateReflectionProbe::UpdateReflection() {
    MirrorReflection(_cameraTransform, _probe);
}

void UpdateReflectionProbe::OnStart() {
    if (!_qualitySettings) {
        Log::Error(LogCategory::Common, "Reflection probe will not render, as no quality settings defined");
        return;
    }
    const Ref<Camera> camera = Camera::Main();
    _probe = GetComponent<ReflectionProbe>();
    if (!camera || !_probe) {
        return;
    }
    _cameraTransform = camera->GetTransform();
    const auto& quality = _qualitySettings->ForCurrentLevel();
    _probe->Resolution = quality.Resolution;
    _probe->Mode = ReflectionProbe::ProbeMode::Realtime;
    // The probe waits for the `RenderProbe` call, which comes after it has been moved.
    _probe->Refresh = ReflectionProbe::RefreshMode::ViaScripting;
    _probe->TimeSlicing = quality.TimeSlicingMode;
    _probe->CullingMask = quality.CullingMask;
    GetSceneObject()->SetActive(quality.Enabled);
}

}  // namespace Taviolo

#pragma once

#include "engine/assets/asset.h"
#include "engine/render/light.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_settings.h"
#include "framework/tessark.h"

// Components by which a scene sets its light and its reflections.
namespace Taviolo {

/// Puts its own ambient light and fog in place of the scene's while it is enabled.
class LightingOverride final : public Component {
public:
    struct DData {
        SERIALIZED(RenderSettings::AmbientKind, AmbientMode);
        SERIALIZED(Color, AmbientSkyColor, Color::White());
        SERIALIZED(bool, Fog);
        SERIALIZED(Color, FogColor);
        SERIALIZED(RenderSettings::FogKind, FogMode);
        SERIALIZED(float, FogStart);
        SERIALIZED(float, FogEnd);
        SERIALIZED(float, FogDensity);
    };

    void ApplySceneLighting();
    void RestoreSceneLighting();

private:
    void OnEnable() override { ApplySceneLighting(); }
    void OnDisable() override { RestoreSceneLighting(); }

    SERIALIZED(DData, _data);
    /// The scene's own values, while `_setOverrides` says that they are overridden.
    DData _previousData;
    bool _setOverrides = false;
};

/// Gives all units a rim light of the colour and direction of its object's light, which itself is switched
/// off.
class GlobalRimLight final : public Component {
public:
    void UpdateGlobalShaderVars();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { UpdateGlobalShaderVars(); }

    SERIALIZED(float, _rimMin, 0.95f);
    SERIALIZED(float, _rimMax, 1.0f);
    Ref<Light> _light;
    Ref<Transform> _lightTransform;
};

/// What reflections may cost at each graphics level.
class ReflectionProbeQualitySettings final : public Asset {
public:
    struct QualitySettings {
        SERIALIZED(bool, Enabled);
        SERIALIZED(ReflectionProbe::TimeSlicingMode, TimeSlicingMode,
                   ReflectionProbe::TimeSlicingMode::NoTimeSlicing);
        SERIALIZED(int, Resolution, 512);
        SERIALIZED(LayerMask, CullingMask);
    };

    const QualitySettings& ForCurrentLevel() const;

    SERIALIZED(QualitySettings, Low);
    SERIALIZED(QualitySettings, Medium);
    SERIALIZED(QualitySettings, High);
};

/// Keeps a reflection probe as far below the ground as a camera is above it, so that the floor mirrors what
/// the camera sees.
void MirrorReflection(const Ref<Transform>& cameraTransform, const Ref<ReflectionProbe>& probe);

/// Makes the floor a mirror: keeps its object's probe as far below the ground as the camera is above it.
class UpdateReflectionProbe final : public Component {
public:
    void UpdateReflection();

private:
    void OnStart() override;
    void OnUpdate() override { UpdateReflection(); }

    SERIALIZED_OPTIONAL(Ref<ReflectionProbeQualitySettings>, _qualitySettings);
    Ref<Transform> _cameraTransform;
    Ref<ReflectionProbe> _probe;
};

/// Shows an author the mirror of a probe and a camera that are set by hand, when asked; it does nothing by
/// itself while the game runs.
class ReflectionPreview final : public Component {
public:
    void RefreshReflection() { MirrorReflection(_cameraTransform, _probe); }

private:
    SERIALIZED_OPTIONAL(Ref<Transform>, _cameraTransform);
    SERIALIZED_OPTIONAL(Ref<ReflectionProbe>, _probe);
    SERIALIZED(bool, UpdateReflection);
};

}  // namespace Taviolo

#pragma once

#include "engine/render/light.h"
#include "units/presentation/unit_serialization.h"

namespace Taviolo::LightSetupTweens {

/// Stops what moves the three lights, then tweens each to its record of the setup over `seconds`.
void TweenLights(const Ref<Light>& directional, const Ref<Light>& point, const Ref<Light>& spot,
                 const UnitSerialization::LightSetup& setup, float seconds);

/// Stops what moves the camera, then tweens its place and field of view to the setup over `seconds`.
/// `fieldOfView` reads and writes the camera's own.
void TweenCamera(const Ref<Transform>& camera, Callback<float()> getFieldOfView,
                 Callback<void(float)> setFieldOfView, const UnitSerialization::CamSetup& setup,
                 float seconds, bool withScale);

}  // namespace Taviolo::LightSetupTweens

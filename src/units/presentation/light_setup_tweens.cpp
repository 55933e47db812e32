/*
 * Moves three lights and a camera from their present state to a stored setup over a given time.
 * Both entry points first kill the tweens bound to their targets and then start new ones from
 * wherever the targets stand, so a setup can be replaced halfway.
 */
#include "units/presentation/light_setup_tweens.h"

#include "engine/core/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace Taviolo::LightSetupTweens {
namespace {

void TweenLight(const Ref<Light>& light, const UnitSerialization::LightSetupBase& setup, float seconds) {
    const Ref<Transform> transform = light->GetTransform();
    Tweens::Recolor(light, setup.Color, seconds);
    Tweens::Intensity(light, setup.Intensity, seconds);
    Tweens::LocalMove(transform, setup.Transform.Pos, seconds);
    // The setup stores Euler angles, while the tween turns towards a quaternion.
    Tweens::LocalRotate(transform, Quaternion::Euler(setup.Transform.Rotation), seconds);
    Tweens::Scale(transform, setup.Transform.Scale, seconds);
}

// The member pointer selects which field to animate. The lambdas capture it by value because the
// tween runs on after this function returns.
void TweenFloat(const Ref<Light>& light, float Light::* field, float end, float seconds) {
    Tweens::To(
        light, [field](const Light& target) { return target.*field; },
        [field](Light& target, float value) { target.*field = value; }, end, seconds);
}

// `TweenLight` binds tweens to the light and to its transform, so both have to be cleared.
void Stop(const Ref<Light>& light) {
    Tweens::KillAll(Weak<Object>(light));
    Tweens::KillAll(Weak<Object>(light->GetTransform()));
}

}  // namespace

void TweenLights(const Ref<Light>& directional, const Ref<Light>& point, const Ref<Light>& spot,
                 const UnitSerialization::LightSetup& setup, float seconds) {
    // Stopping must come before the new tweens start, or it would kill them too.
    Stop(directional);
    Stop(point);
    Stop(spot);
    TweenLight(directional, setup.DirectionalLight, seconds);
    TweenLight(point, setup.PointLight, seconds);
    TweenFloat(point, &Light::Range, setup.PointLight.Range, seconds);
    TweenLight(spot, setup.SpotLight, seconds);
    TweenFloat(spot, &Light::Range, setup.SpotLight.Range, seconds);
    TweenFloat(spot, &Light::InnerSpotAngle, setup.SpotLight.InnerSpotAngle, seconds);
    TweenFloat(spot, &Light::SpotAngle, setup.SpotLight.SpotAngle, seconds);
}

void TweenCamera(const Ref<Transform>& camera, Callback<float()> getFieldOfView,
                 Callback<void(float)> setFieldOfView, const UnitSerialization::CamSetup& setup,
                 float seconds, bool withScale) {
    Tweens::KillAll(Weak<Object>(camera));
    Tweens::LocalMove(camera, setup.Transform.Pos, seconds);
    Tweens::LocalRotate(camera, Quaternion::Euler(setup.Transform.Rotation), seconds);
    // Without `withScale` the camera keeps the scale it has at this moment.
    if (withScale) {
        Tweens::Scale(camera, setup.Transform.Scale, seconds);
    }
    Tweens::To(std::move(getFieldOfView), std::move(setFieldOfView), setup.Fov, seconds);
}

}  // namespace Taviolo::LightSetupTweens

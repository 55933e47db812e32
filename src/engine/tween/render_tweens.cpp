/*
 * Builds tweens for materials, lights and cameras. Material properties are reached by key through
 * a getter and a setter, while lights and cameras hand over the field itself.
 */
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"

namespace Engine::Tweens {

// The closures outlive this call, so they capture the key by value. They take the material as an
// argument and do not capture the target, so they hold no reference to it themselves.
Ref<ValueTween> MaterialFloat(const Ref<Material>& target, PropertyKey property, float end, float seconds) {
    return To(
        target, [=](Material& material) { return material.GetFloat(property); },
        [=](Material& material, float value) { material.SetFloat(property, value); }, end, seconds);
}

Ref<ValueTween> MaterialColor(const Ref<Material>& target, PropertyKey property, Color end, float seconds) {
    return To(
        target, [=](Material& material) { return material.GetColor(property); },
        [=](Material& material, Color value) { material.SetColor(property, value); }, end, seconds);
}

Ref<ValueTween> Recolor(const Ref<Light>& target, Color end, float seconds) {
    return New<ValueTween>(target, TweenProperty::OfField(target, target->Color), end, seconds);
}

Ref<ValueTween> Intensity(const Ref<Light>& target, float end, float seconds) {
    return New<ValueTween>(target, TweenProperty::OfField(target, target->Intensity), end, seconds);
}

Ref<ValueTween> FieldOfView(const Ref<Camera>& target, float degrees, float seconds) {
    return New<ValueTween>(target, TweenProperty::OfField(target, target->FieldOfView), degrees, seconds);
}

}  // namespace Engine::Tweens

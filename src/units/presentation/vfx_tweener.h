#pragma once

#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// How an effect's particles and meshes look when it is fully shown.
class VFXColorData final : public Component {
public:
    struct ParticleLook {
        Ref<ParticleSystem> System;
        float Life = 1.0f;
        float Speed = 1.0f;
        ParticleColor StartColor;
    };

    struct MeshLook {
        Ref<Renderer> Mesh;
        Color MaterialColor;
    };

    /// Takes down the effect's look as it is now.
    void SerializeVfxProperties();

    std::vector<ParticleLook> Particles;
    std::vector<MeshLook> Meshes;

private:
    /// The effect; by default this object.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _vfxTemplate);
};

/// Fades a showroom effect in or out, and tells the backdrop which colours go with it.
class VFXTweener final : public Component {
public:
    /// How far it is shown, from 0 to 1.
    SERIALIZED(float, Progress);
    /// Whether it fades in.
    SERIALIZED(bool, IsShown);
    SERIALIZED(Color, ArcaneColor, Color::White());
    SERIALIZED(Color, CardColor, Color::White());
    SERIALIZED(Color, PlatformTint, Color::White());
    SERIALIZED(Color, BGColor, Color::Black());

private:
    void OnWake() override;
    void OnUpdate() override;
    void TweenColorIn();
    void TweenColorOut();
    Color Faded(Color color, float share) const { return Lerp(_offColor, color, share); }
    Routine EnableAfter(Ref<Renderer> mesh, float seconds);

    SERIALIZED_OPTIONAL(Ref<VFXColorData>, _vfxColorData);
    /// Progress in a second.
    SERIALIZED(float, _speed, 0.4f);
    /// Fading particles are hurried up to this simulation speed.
    SERIALIZED(float, _maxSpeed, 6.0f);
    SERIALIZED(Color, _offColor, Color::Clear());
    /// Keeps the particles coming while it fades out.
    SERIALIZED(bool, _enableRenderer);
};

}  // namespace Taviolo

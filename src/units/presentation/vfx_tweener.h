#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// How an effect's particles and meshes look when it is fully shown, taken down from the effect as its
/// template made it, so that the effect can be faded from nothing to that look and back.
class VFXColorData final : public Component {
public:
    /// A particle system whose first colour is one colour, or any between two (the maximum, then the
    /// minimum).
    struct particleColors {
        std::string particleName;
        Ref<ParticleSystem> particleSystem;
        float particleLife = 1.0f;
        float particleSpeed = 1.0f;
        std::vector<Color> particleColor;
    };

    /// A particle system whose first colour follows a gradient, or any between two (the maximum, then the
    /// minimum).
    struct particleGradients {
        std::string particleName;
        Ref<ParticleSystem> particleSystem;
        float particleLife = 1.0f;
        float particleSpeed = 1.0f;
        std::vector<Curve> particleGradient;
    };

    /// Any other drawn part of the effect.
    struct materialColors {
        std::string meshName;
        Ref<Renderer> meshRenderer;
        Color materialColor;
    };

    /// The colour property that effect materials are tinted through: the first of "_TintColor", "_BaseColor"
    /// and "_Color" that the material has; none for a material with none of them.
    static std::optional<PropertyKey> ColorPropertyOf(const Ref<Material>& material);

    /// Takes down the look of every part of the effect, inactive ones included, in hierarchy order.
    void SerializeVfxProperties();
    bool IsSerialized() const;

    /// The effect; this object when the template names none.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, vfxTemplate);
    std::vector<particleColors> childParticleColor;
    std::vector<particleGradients> childParticleGrradient;
    std::vector<materialColors> childMaterialColors;

private:
    void grabParticleColors(const Ref<ParticleSystem>& particleSystem);
    void grabMaterialColors(const Ref<SceneObject>& object);
};

/// Fades a showroom effect in or out, and tells the backdrop which colours go with it. The effect's object
/// stays active while it is faded out: only its particles stop coming and its meshes are switched off.
class VFXTweener final : public Component {
public:
    /// How far the effect is shown, from 0 (off) to 1 (fully shown).
    SERIALIZED(float, Duration);
    /// True while the effect fades in.
    SERIALIZED(bool, init);
    // The colours that the backdrop takes on for this effect.
    SERIALIZED(Color, ArcaneColor, Color::White());
    SERIALIZED(Color, CardColor, Color::White());
    SERIALIZED(Color, PlatformTint, Color::White());
    SERIALIZED(Color, BGColor, Color::Black());
    /// Progress in a second: a whole fade takes 2.5 s.
    SERIALIZED(float, speed, 0.4f);
    /// Fading particles are hurried up until their simulation runs this fast.
    SERIALIZED(float, maxSpeed, 6.0f);

    void TweenColorIn(VFXColorData& data);
    void TweenColorOut(VFXColorData& data);
    static void ToggleEmisison(ParticleSystem& particleSystem, bool enabled);
    /// Switches the mesh on or off once the effect's progress, in seconds, has passed; at once when that is
    /// not above zero. A later call for the other state calls the earlier one off.
    void hideMeshWithDelay(const Ref<Renderer>& mesh, bool enabled);

    const Ref<VFXColorData>& ColorData() const { return _vfxColorData_01; }

private:
    void OnWake() override;
    void OnUpdate() override;
    Color Faded(Color color, float share) const { return Lerp(_offColor, color, share); }
    static void Paint(Renderer& mesh, Color color);
    Routine SwitchAfter(Ref<Renderer> mesh, bool enabled, float seconds);

    /// This object's own when the template names none.
    SERIALIZED_OPTIONAL(Ref<VFXColorData>, _vfxColorData_01);
    /// What everything fades from and to.
    SERIALIZED(Color, _offColor, Color::Clear());
    /// Keeps the particles coming while it fades out.
    SERIALIZED(bool, _enableRenderer);

    struct PendingSwitch {
        bool enabled = false;
        RoutineHandle routine;
    };
    std::map<const Renderer*, PendingSwitch> _pendingSwitches;
};

}  // namespace Taviolo

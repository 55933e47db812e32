/*
 * Records how an effect looks when fully shown, then moves it between nothing and that look, frame
 * by frame. On waking, the tweener takes the snapshot if there is none; each update then moves
 * Duration up or down, as init says, and writes the matching look. Colours are worked out from the
 * snapshot, so it must be taken while the effect still has its full look. At the ends of a fade
 * the meshes are also switched on or off, at once or through a routine tracked in
 * _pendingSwitches.
 */
#include "units/presentation/vfx_tweener.h"

#include "engine/scene/time.h"

namespace Taviolo {

REGISTER_TYPE(VFXColorData);
REGISTER_TYPE(VFXTweener);

namespace {

// What each frame does to the particles.
constexpr float SPEED_RECOVERY = 0.01f;
constexpr float FADING_LIFETIME_FACTOR = 0.02f;
constexpr float FADING_SPEED_FACTOR = 1.2f;

/// An effect that fades out keeps its colours for the first half.
constexpr float FADE_OUT_FACTOR = 2.0f;

}  // namespace

// --- Taking the look down

std::optional<PropertyKey> VFXColorData::ColorPropertyOf(const Ref<Material>& material) {
    // The order decides for a material that has several of them. Recording and painting both ask
    // here, so a colour is written back to the property it was read from.
    for (const PropertyKey key : {"_TintColor", "_BaseColor", "_Color"}) {
        if (material && material->HasProperty(key)) {
            return key;
        }
    }
    return std::nullopt;
}

bool VFXColorData::IsSerialized() const {
    return !childParticleColor.empty() || !childParticleGrradient.empty() || !childMaterialColors.empty();
}

void VFXColorData::SerializeVfxProperties() {
    childParticleColor.clear();
    childParticleGrradient.clear();
    childMaterialColors.clear();
    const Ref<SceneObject> effect = vfxTemplate ? vfxTemplate : GetSceneObject();
    for (const Ref<Transform>& part : effect->GetComponentsInChildren<Transform>(Search::IncludeInactive)) {
        // A renderer on the same part as a particle system is not recorded, so the fades leave its
        // material and its switch alone.
        if (const Ref<ParticleSystem> particleSystem = part->GetComponent<ParticleSystem>()) {
            grabParticleColors(particleSystem);
        } else {
            grabMaterialColors(part->GetSceneObject());
        }
    }
}

void VFXColorData::grabParticleColors(const Ref<ParticleSystem>& particleSystem) {
    const ParticleColor& start = particleSystem->StartColor;
    if (!start.Max) {
        return;
    }
    const std::string& name = particleSystem->GetSceneObject()->Name();
    const float life = particleSystem->LifetimeMultiplier;
    const float speed = particleSystem->SimulationSpeed;
    if (start.IsGradient()) {
        particleGradients& entry =
            childParticleGrradient.emplace_back(particleGradients{.particleName = name,
                                                                  .particleSystem = particleSystem,
                                                                  .particleLife = life,
                                                                  .particleSpeed = speed});
        // The maximum goes in first, here and for plain colours below: the fades read index 0 as
        // the maximum and index 1 as the minimum, and swap them for ParticleColor, which takes the
        // minimum first.
        entry.particleGradient.push_back(start.Max);
        if (start.IsRandom()) {
            entry.particleGradient.push_back(start.Min);
        }
        return;
    }
    particleColors& entry = childParticleColor.emplace_back(particleColors{.particleName = name,
                                                                           .particleSystem = particleSystem,
                                                                           .particleLife = life,
                                                                           .particleSpeed = speed});
    entry.particleColor.push_back(start.Max.ColorAt(0.0f));
    if (start.IsRandom()) {
        entry.particleColor.push_back(start.Min.ColorAt(0.0f));
    }
}

void VFXColorData::grabMaterialColors(const Ref<SceneObject>& object) {
    const Ref<Renderer> renderer = object->GetComponent<Renderer>();
    if (!renderer) {
        return;
    }
    const Ref<Material> material = renderer->SharedMaterial();
    const std::optional<PropertyKey> key = ColorPropertyOf(material);
    // An object whose material has no known colour property is still kept, with a black that Paint
    // will not use, because its renderer has to be switched on and off with the rest.
    childMaterialColors.push_back(
        {object->Name(), renderer, key ? material->GetColor(*key) : Color::Black()});
}

// --- Fading

void VFXTweener::OnWake() {
    if (!_vfxColorData_01) {
        _vfxColorData_01 = GetSceneObject()->GetOrAddComponent<VFXColorData>();
    }
    // Templates are authored at their full look, which is taken down before the first fade touches it.
    if (!_vfxColorData_01->IsSerialized()) {
        _vfxColorData_01->SerializeVfxProperties();
    }
}

void VFXTweener::OnUpdate() {
    // At the default speed and 60 frames a second a step is about 0.0067. It is not clamped, so
    // Duration can end a little above 1 or below 0, and the ends have to be tested with >= and <=,
    // not for equality.
    const float step = Time::DeltaS() * speed;
    if (init) {
        if (Duration < 1.0f) {
            Duration += step;
        }
        // Runs on after the fade has ended: the particle speed is still nearing its recorded
        // value, and the mesh switch is asked for only then.
        TweenColorIn(*_vfxColorData_01);
    } else {
        if (Duration > 0.0f) {
            Duration -= step;
        }
        TweenColorOut(*_vfxColorData_01);
    }
}

void VFXTweener::TweenColorIn(VFXColorData& data) {
    // The lifetime returns at once while the speed creeps back: at Duration 1 a frame closes 1% of
    // the gap, so a speed of 6 on its way to 1 becomes 5.95.
    const auto settle = [this](ParticleSystem& system, float life, float speedToReach) {
        system.LifetimeMultiplier = life;
        system.SimulationSpeed = Math::Lerp(system.SimulationSpeed, speedToReach, Duration * SPEED_RECOVERY);
    };
    for (const auto& [name, system, life, speedToReach, colors] : data.childParticleColor) {
        if (!system || colors.empty()) {
            continue;
        }
        settle(*system, life, speedToReach);
        const Color max = Faded(colors[0], Duration);
        system->StartColor = colors.size() >= 2 ? ParticleColor(Faded(colors[1], Duration), max) : max;
        ToggleEmisison(*system, true);
    }
    for (const auto& [name, system, life, speedToReach, gradients] : data.childParticleGrradient) {
        if (!system || gradients.empty()) {
            continue;
        }
        settle(*system, life, speedToReach);
        system->StartColor =
            gradients.size() >= 2 ? ParticleColor(gradients[1], gradients[0]) : ParticleColor(gradients[0]);
        ToggleEmisison(*system, true);
    }
    for (const auto& [name, mesh, color] : data.childMaterialColors) {
        if (!mesh) {
            continue;
        }
        Paint(*mesh, Faded(color, Duration));
        if (Duration >= 1.0f) {
            hideMeshWithDelay(mesh, true);
        }
    }
}

void VFXTweener::TweenColorOut(VFXColorData& data) {
    // The share is 2 at Duration 1, 1 at 0.5 and 0.5 at 0.25. Shares above 1 rely on Lerp to hold
    // the recorded colour.
    const float share = Duration * FADE_OUT_FACTOR;
    // Works on the live values, so it compounds: a lifetime of 1 becomes 0.02, then 0.0004. A
    // speed of 1 reaches 5.16 after nine frames and 6.19 after the tenth, where the default
    // maxSpeed stops it. TweenColorIn restores both from the snapshot.
    const auto hurry = [this](ParticleSystem& system) {
        system.LifetimeMultiplier *= FADING_LIFETIME_FACTOR;
        if (system.SimulationSpeed < maxSpeed) {
            system.SimulationSpeed *= FADING_SPEED_FACTOR;
        }
        ToggleEmisison(system, _enableRenderer);
    };
    for (const auto& [name, system, life, speedToReach, colors] : data.childParticleColor) {
        if (!system || colors.empty()) {
            continue;
        }
        system->StartColor = Faded(colors[0], share);
        hurry(*system);
    }
    for (const auto& [name, system, life, speedToReach, gradients] : data.childParticleGrradient) {
        if (!system) {
            continue;
        }
        system->StartColor = _offColor;
        hurry(*system);
    }
    for (const auto& [name, mesh, color] : data.childMaterialColors) {
        if (!mesh) {
            continue;
        }
        Paint(*mesh, Faded(color, share));
        if (Duration <= 0.0f) {
            hideMeshWithDelay(mesh, false);
        }
    }
}

void VFXTweener::ToggleEmisison(ParticleSystem& particleSystem, bool enabled) {
    particleSystem.IsEmissionEnabled = enabled;
    if (enabled) {
        // A system that does not loop would start over at every frame of the fade.
        if (!particleSystem.IsEmitting()) {
            particleSystem.Play(ParticleSystem::Reach::WithChildren);
        }
    } else {
        particleSystem.Stop(ParticleSystem::StopMode::LetFinish, ParticleSystem::Reach::WithChildren);
    }
}

void VFXTweener::Paint(Renderer& mesh, Color color) {
    if (const std::optional<PropertyKey> key = VFXColorData::ColorPropertyOf(mesh.SharedMaterial())) {
        mesh.OwnMaterial()->SetColor(*key, color);
    }
}

void VFXTweener::hideMeshWithDelay(const Ref<Renderer>& mesh, bool enabled) {
    // Each frame of a finished fade asks again; one switch on its way is enough.
    const auto pending = _pendingSwitches.find(mesh.Get());
    // Looked at before the mesh's own state, since a mesh that is already as asked may have the
    // opposite switch on its way, which has to be stopped.
    if (pending != _pendingSwitches.end()) {
        if (pending->second.routine.IsRunning() && pending->second.enabled == enabled) {
            return;
        }
        pending->second.routine.Stop();
        _pendingSwitches.erase(pending);
    }
    if (mesh->IsEnabled() == enabled) {
        return;
    }
    if (Duration <= 0.0f) {
        mesh->SetEnabled(enabled);
        return;
    }
    // A switch on, asked for at the end of a fade in, waits about a second, as Duration is then
    // about 1. The switch off from TweenColorOut comes with Duration at or below 0 and has been
    // dealt with above.
    _pendingSwitches[mesh.Get()] = {enabled, StartRoutine(SwitchAfter(mesh, enabled, Duration))};
}

// The mesh is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
Routine VFXTweener::SwitchAfter(Ref<Renderer> mesh, bool enabled, float seconds) {
    co_await Wait::Seconds{seconds};
    if (mesh) {
        mesh->SetEnabled(enabled);
    }
}

}  // namespace Taviolo

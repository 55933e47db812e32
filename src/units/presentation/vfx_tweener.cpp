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

std::optional<PropertyKey> ColorPropertyOf(const Ref<Material>& material) {
    for (const PropertyKey key : {"_TintColor", "_BaseColor", "_Color"}) {
        if (material && material->HasProperty(key)) {
            return key;
        }
    }
    return std::nullopt;
}

void Paint(Renderer& mesh, Color color) {
    if (const std::optional<PropertyKey> key = ColorPropertyOf(mesh.SharedMaterial())) {
        mesh.OwnMaterial()->SetColor(*key, color);
    }
}

void ToggleEmission(ParticleSystem& particles, bool enabled) {
    particles.IsEmissionEnabled = enabled;
    if (enabled) {
        particles.Play();
    } else {
        particles.Stop();
    }
}

}  // namespace

void VFXColorData::SerializeVfxProperties() {
    Particles.clear();
    Meshes.clear();
    const Ref<SceneObject> effect = _vfxTemplate ? _vfxTemplate : GetSceneObject();
    for (const Ref<Renderer>& renderer : effect->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        if (const Ref<ParticleSystem> system = Cast<ParticleSystem>(renderer)) {
            Particles.push_back(
                {system, system->LifetimeMultiplier, system->SimulationSpeed, system->StartColor});
            continue;
        }
        const std::optional<PropertyKey> key = ColorPropertyOf(renderer->SharedMaterial());
        Meshes.push_back({renderer, key ? renderer->SharedMaterial()->GetColor(*key) : Color::Black()});
    }
}

void VFXTweener::OnWake() {
    if (!_vfxColorData) {
        _vfxColorData = GetSceneObject()->GetOrAddComponent<VFXColorData>();
    }
    _vfxColorData->SerializeVfxProperties();
}

void VFXTweener::OnUpdate() {
    const float step = Time::DeltaS() * _speed;
    if (IsShown) {
        Progress += Progress < 1.0f ? step : 0.0f;
        TweenColorIn();
    } else {
        Progress -= Progress > 0.0f ? step : 0.0f;
        TweenColorOut();
    }
}

void VFXTweener::TweenColorIn() {
    for (const auto& [system, life, speed, color] : _vfxColorData->Particles) {
        system->LifetimeMultiplier = life;
        system->SimulationSpeed = Math::Lerp(system->SimulationSpeed, speed, Progress * SPEED_RECOVERY);
        const Color max = Faded(color.Max.ColorAt(0.0f), Progress);
        if (color.IsGradient()) {
            system->StartColor = color;
        } else if (color.IsRandom()) {
            system->StartColor = {Faded(color.Min.ColorAt(0.0f), Progress), max};
        } else {
            system->StartColor = max;
        }
        ToggleEmission(*system, true);
    }
    for (const auto& [mesh, color] : _vfxColorData->Meshes) {
        Paint(*mesh, Faded(color, Progress));
        if (Progress >= 1.0f && !mesh->IsEnabled()) {
            StartRoutine(EnableAfter(mesh, Progress));
        }
    }
}

void VFXTweener::TweenColorOut() {
    const float share = Progress * FADE_OUT_FACTOR;
    for (const auto& [system, life, speed, color] : _vfxColorData->Particles) {
        system->StartColor = color.IsGradient() ? _offColor : Faded(color.Max.ColorAt(0.0f), share);
        system->LifetimeMultiplier *= FADING_LIFETIME_FACTOR;
        if (system->SimulationSpeed < _maxSpeed) {
            system->SimulationSpeed *= FADING_SPEED_FACTOR;
        }
        ToggleEmission(*system, _enableRenderer);
    }
    for (const auto& [mesh, color] : _vfxColorData->Meshes) {
        Paint(*mesh, Faded(color, share));
        if (Progress <= 0.0f) {
            mesh->SetEnabled(false);
        }
    }
}

Routine VFXTweener::EnableAfter(Ref<Renderer> mesh, float seconds) {
    co_await Wait::Seconds{seconds};
    if (mesh) {
        mesh->SetEnabled(true);
    }
}

}  // namespace Taviolo

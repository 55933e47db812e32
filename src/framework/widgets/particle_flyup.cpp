/*
 * Sends particles from one screen position to another through the system of the Particle beside
 * it. FlyTo places and turns the emitter, moves the force field to the target, sets up the bursts
 * and plays. The attractor and the trigger handler are attached on waking: the first pulls the
 * particles in, and the second ends those that have arrived.
 */
#include "framework/widgets/particle_flyup.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/particle.h"

namespace Tessark::UI {
namespace {

constexpr int LINEAR_PARTICLE_LIMIT = 100;
constexpr float SURPLUS_LOG_BASE = 1.1f;
constexpr float BURST_LOG_BASE = 5.0f;

// Changes the base by division, so 125 in base 5 gives 3. The value must be above zero, which both
// callers see to.
float Logarithm(int value, float base) {
    return std::log(static_cast<float>(value)) / std::log(base);
}

int Thinned(int particleCount) {
    // Of 300 particles, 200 are surplus; their logarithm is about 55.6, which is cut to 55, so 155
    // fly.
    const int surplus = particleCount - LINEAR_PARTICLE_LIMIT;
    return surplus > 0 ? LINEAR_PARTICLE_LIMIT + static_cast<int>(Logarithm(surplus, SURPLUS_LOG_BASE))
                       : particleCount;
}

}  // namespace

REGISTER_TYPE(ParticleFlyup);

void ParticleFlyup::FlyTo(Vector3 targetScreenPos, Vector3 sourceScreenPos, int particleCount) {
    ++_flights;
    const auto emitter = Cast<RectTransform>(System().GetTransform());
    emitter->SetPosition(sourceScreenPos);
    _forceFieldRectTransform->SetPosition(targetScreenPos);
    EngineUtil::RotateRectTransformTowardsTarget(emitter, _forceFieldRectTransform);
    if (particleCount > 0) {
        SetEmission(Thinned(particleCount));
    }
    System().Play();
}

void ParticleFlyup::SetTexture(const Ref<Texture>& tex) {
    System().OwnMaterial()->SetMainTexture(tex ? tex : _placeholderTexture);
}

void ParticleFlyup::Stop() {
    // Puts the placeholder back, so that the next flight does not begin with the last one's
    // picture.
    SetTexture(nullptr);
    System().Stop(ParticleSystem::StopMode::Clear);
    if (_collisionParticles) {
        _collisionParticles->Stop();
    }
}

bool ParticleFlyup::IsPlaying() const {
    return System().IsPlaying();
}

Ref<Transform> ParticleFlyup::Root() const {
    return GetTransform()->Parent();
}

void ParticleFlyup::OnWake() {
    System().Attractor = _forceFieldRectTransform;
    System().Triggered.Add({this, &ParticleFlyup::EndArrivedParticles});
}

ParticleSystem& ParticleFlyup::System() const {
    return *GetComponent<Particle>()->GetParticleSystem();
}

// A few bursts share the duration, and each lets its particles go one by one.
void ParticleFlyup::SetEmission(int particleCount) {
    // For 40 particles the logarithm is about 2.3, which makes 2 bursts of 20, each 0.15 seconds
    // long with a particle every 0.0075. A single particle has a logarithm of 0, hence the minimum
    // of 1.
    const int burstCount =
        std::max(static_cast<int>(std::lround(Logarithm(particleCount, BURST_LOG_BASE))), 1);
    const int perBurst = particleCount / burstCount;
    const float burstDurationS = PARTICLE_DURATION / static_cast<float>(burstCount);

    ParticleSystem& system = System();
    system.Bursts.All.clear();
    for (int burst = 0; burst < burstCount; ++burst) {
        // The first burst takes what the division leaves over: 155 particles in 3 bursts make 53,
        // 51 and 51.
        system.Bursts.All.push_back({.Time = burstDurationS * static_cast<float>(burst),
                                     .Count = 1,
                                     .Cycles = perBurst + (burst == 0 ? particleCount % perBurst : 0),
                                     .Interval = burstDurationS / static_cast<float>(perBurst)});
    }
    system.MaxParticles = particleCount;
    system.Duration = PARTICLE_DURATION;
    system.Delay = PARTICLE_DELAY;
}

void ParticleFlyup::EndArrivedParticles() {
    for (ParticleSystem::Particle& particle : System().Particles()) {
        if (particle.IsInTrigger) {
            particle.RemainingS = 0.0f;
        }
    }
    if (_collisionParticles) {
        // One is emitted for each trigger event, however many particles arrived in it.
        _collisionParticles->Emit(1);
    }
}

}  // namespace Tessark::UI

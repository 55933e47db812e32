#pragma once

#include <cstdint>

#include "engine/core/vector.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Material;
class ParticleSystem;
class RectTransform;
class Texture;
}  // namespace Engine

namespace Tessark::UI {

/// Lets pictures of a reward fly across the screen to where it is counted. It stands beside a `Particle`; the
/// element `<Flyup>` has all that it needs.
class ParticleFlyup final : public Component {
public:
    /// The seconds over which the particles set out, and before the first does.
    static constexpr float PARTICLE_DURATION = 0.3f;
    static constexpr float PARTICLE_DELAY = 0.0f;

    /// Beyond 100, the number of particles grows only slowly. Below 1, it is that of the last flight.
    void FlyTo(Vector3 targetScreenPos, Vector3 sourceScreenPos, int particleCount);
    /// Null shows the placeholder.
    void SetTexture(const Ref<Texture>& tex);
    void Stop();

    bool IsPlaying() const;
    Ref<Transform> Root() const;
    /// How many flights it has set out on: a picture that comes for one flight after the next has begun is
    /// not that one's.
    uint64_t Flights() const { return _flights; }

private:
    void OnWake() override;

    ParticleSystem& System() const;
    void SetEmission(int particleCount);
    void EndArrivedParticles();

    /// Attracts the particles. It must not lie below this object, which is turned towards it.
    SERIALIZED(Ref<RectTransform>, _forceFieldRectTransform);
    /// Fires as particles arrive.
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _collisionParticles);
    SERIALIZED_OPTIONAL(Ref<Texture>, _placeholderTexture);
    uint64_t _flights = 0;
};

}  // namespace Tessark::UI

#pragma once

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Engine {
class ParticleSystem;
}

namespace Tessark::Sequencer {

/// The particle systems that make up one effect.
class Vfx final : public Component {
public:
    void Play();
    void Stop();
    void SetCollisionPlane(const Ref<Transform>& plane);

    /// These use the object's `Vfx`, or else its own particle system. The plane and the object may be null.
    static void PlayOn(const Ref<SceneObject>& object, const Ref<Transform>& collisionPlane);
    static void StopOn(const Ref<SceneObject>& object);
    /// Makes room for the particles of what `PlayOn` would play.
    static void ReserveOn(const Ref<SceneObject>& object);

private:
    struct DParticleSystem {
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, Component);
        /// Whether `Play` starts it.
        SERIALIZED(bool, Play, true);
    };

    SERIALIZED(std::vector<DParticleSystem>, _particleSystems);
};

}  // namespace Tessark::Sequencer

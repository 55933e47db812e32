/*
 * Starts, stops and prepares particle effects. The instance methods walk the listed systems and
 * skip null ones, while the static ones pick a target on an object: its `Vfx` if it has one, else
 * its own `ParticleSystem`, else no particles are touched.
 */
#include "framework/sequencer/vfx.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(Vfx);

void Vfx::Play() {
    for (const DParticleSystem& particles : _particleSystems) {
        if (particles.Component && particles.Play) {
            particles.Component->Play();
        }
    }
}

void Vfx::Stop() {
    for (const DParticleSystem& particles : _particleSystems) {
        // The `Play` flag is not asked here, so a system that `Play` leaves out is stopped as
        // well.
        if (particles.Component) {
            particles.Component->Stop();
        }
    }
}

void Vfx::SetCollisionPlane(const Ref<Transform>& plane) {
    for (const DParticleSystem& particles : _particleSystems) {
        if (particles.Component) {
            particles.Component->CollisionPlane = plane;
        }
    }
}

void Vfx::PlayOn(const Ref<SceneObject>& object, const Ref<Transform>& collisionPlane) {
    if (!object) {
        return;
    }
    if (const Ref<Vfx> effect = object->GetComponent<Vfx>()) {
        // The plane is set ahead of the start. Null leaves an earlier plane in place, whereas
        // `SetCollisionPlane` itself would clear it.
        if (collisionPlane) {
            effect->SetCollisionPlane(collisionPlane);
        }
        effect->Play();
    } else if (const Ref<ParticleSystem> particles = object->GetComponent<ParticleSystem>()) {
        if (collisionPlane) {
            particles->CollisionPlane = collisionPlane;
        }
        particles->Play();
    }
}

void Vfx::ReserveOn(const Ref<SceneObject>& object) {
    if (!object) {
        return;
    }
    // Done even for an object with no particle component.
    MeshRenderer::MakeReadyWithin(*object);
    if (const Ref<Vfx> effect = object->GetComponent<Vfx>()) {
        for (const DParticleSystem& particles : effect->_particleSystems) {
            // Room is made for each listed system, including those that `Play` leaves out.
            if (particles.Component) {
                particles.Component->Reserve();
            }
        }
    } else if (const Ref<ParticleSystem> particles = object->GetComponent<ParticleSystem>()) {
        particles->Reserve();
    }
}

void Vfx::StopOn(const Ref<SceneObject>& object) {
    if (!object) {
        return;
    }
    if (const Ref<Vfx> effect = object->GetComponent<Vfx>()) {
        effect->Stop();
    } else if (const Ref<ParticleSystem> particles = object->GetComponent<ParticleSystem>()) {
        particles->Stop();
    }
}

}  // namespace Tessark::Sequencer

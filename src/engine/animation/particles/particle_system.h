#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/animation/particles/particle_settings.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

struct FrameStep;

/// Emits particles, moves them and draws them as squares that face the camera; without a material of its own,
/// as soft dots. The settings may be changed at any moment. Deactivating its object stops and clears it.
///
/// In the world, particles that fly by their start, speed, gravity and drag alone are drawn as moving
/// sprites: the vertex program moves them, and only those born or ended early go to the driver. Those steered
/// by an attractor, bounced off a plane or trailed, and those of a material that is lit, are baked on each
/// frame.
class ParticleSystem final : public Renderer {
public:
    /// In `Local` space the particles move with the object; in `World` space they stay where they were let
    /// go.
    enum class SimulationSpace { Local, World };
    /// Lengths are scaled by the object's world scale, or by its own local scale alone.
    enum class ScalingMode { Hierarchy, Local };
    enum class Reach { WithChildren, Self };
    enum class StopMode { LetFinish, Clear };

    /// In the simulation's space.
    struct Particle {
        Vector3 Position;
        Vector3 Velocity;
        /// Where its trail ends.
        Vector3 Tail;
        Color StartColor;
        float StartSize = 0;
        float Degrees = 0;
        float DegreesPerS = 0;
        float LifetimeS = 0;
        /// Set it to 0 to end the particle.
        float RemainingS = 0;
        /// It has come within `TriggerRadius` of the attractor in this step.
        bool IsInTrigger = false;
        /// On the system's own clock, and the sprite that shows it.
        float BornS = 0;
        uint32_t Slot = 0;
    };

    /// Starts the emission from its beginning; a looping system that is emitting just goes on.
    void Play(Reach reach = Reach::WithChildren);
    void Stop(StopMode mode = StopMode::LetFinish, Reach reach = Reach::WithChildren);
    /// Makes room for as many particles as the settings can show, hidden systems too, so that a visual made
    /// ready with its battle allocates nothing at its first play.
    void Reserve(Reach reach = Reach::WithChildren);
    /// Lets particles go at once, playing or not.
    void Emit(int count);
    /// While it emits, or any particle lives.
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
    /// Between a play and a stop, or the end of a system that does not loop.
    bool IsEmitting() const { return _isEmitting; }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<Particle> Particles() { return _particles; }

    /// Raised after a step in which any particle `IsInTrigger`.
    Event<> Triggered;

    /// Adds the particles, or their trails, in the simulation's space. `facing` is the viewer's rotation in
    /// that space; the default suits a canvas.
    void Bake(MeshData& mesh, Quaternion facing = {}) const;
    void BakeTrails(MeshData& mesh, Quaternion facing = {}) const;
    Matrix4 SimulationToWorld() const;
    bool HasTrails() const { return Trail > 0; }

    /// The most particles that the settings can have alive at once, at most `MaxParticles`; bursts let go by
    /// `Emit` come on top. Whoever bakes the particles reserves room for this many.
    int PeakParticleCount() const;
    /// The vertices and indices that baking that many particles, with their trails, takes.
    size_t PeakVertexCount() const;
    size_t PeakIndexCount() const;

    Geometry GeometryFor(const Camera& camera) override;
    void OnAttached() override;
    /// Whether it is drawn now as moving sprites, rather than baked.
    bool IsDrawnAsSprites() const;
    /// Whether its particles fly by their start, speed, gravity and drag alone, so that a vertex program can
    /// move them.
    bool FliesByItself() const;
    /// For whoever draws the particles elsewhere as moving sprites: they and their motion as of now, facing
    /// the viewer at `facing` in the simulation's space, which is placed by `Motion::toWorld`.
    MovingSprites& CurrentSprites(Quaternion facing = {});
    /// The same as they were last made current.
    MovingSprites& Sprites() { return _sprites; }

    /// Plays whenever it is enabled.
    SERIALIZED(bool, PlayOnWake, false);
    SERIALIZED(bool, Loop, false);
    SERIALIZED(float, Duration, 1);
    SERIALIZED(float, Delay, 0);
    SERIALIZED(bool, Unscaled, false);
    SERIALIZED(float, SimulationSpeed, 1);
    /// The times a second that particles drawn as sprites show where they stand, as a slow glimmer needs no
    /// more: they fly on at every frame, and show where they are on the ticks of `Time::IsTickOf` at that
    /// rate and whenever one is born or dies. 0 shows them at every frame.
    SERIALIZED(float, PosesASecond, 0);
    SERIALIZED(SimulationSpace, Space, SimulationSpace::Local);
    SERIALIZED(ScalingMode, Scaling, ScalingMode::Hierarchy);
    /// Cleared by whoever bakes the particles to draw them elsewhere.
    SERIALIZED(bool, IsDrawnInWorld, true);

    SERIALIZED(bool, IsEmissionEnabled, true);
    /// Particles a second.
    SERIALIZED(float, Rate, 0);
    SERIALIZED(ParticleBursts, Bursts);
    SERIALIZED(int, MaxParticles, 200);
    SERIALIZED(EmitterShape, Shape, EmitterShape::Sphere);
    SERIALIZED(FloatRange, Radius, 0);
    SERIALIZED(float, Angle, 25);
    SERIALIZED(Vector3, Box, 1, 1, 1);

    SERIALIZED(FloatRange, Lifetime, 1);
    SERIALIZED(float, LifetimeMultiplier, 1);
    SERIALIZED(FloatRange, Speed, 1);
    SERIALIZED(FloatRange, StartSize, 0.2f);
    SERIALIZED(FloatRange, StartRotation, 0);
    /// Degrees a second.
    SERIALIZED(FloatRange, Spin, 0);
    SERIALIZED(ParticleColor, StartColor);
    /// Both multiply the start value, from 0 at a particle's birth to 1 at its end.
    SERIALIZED(Curve, SizeOverLife, "1");
    SERIALIZED(Curve, ColorOverLife, "0.6:#fff 1:#fff0");
    /// Seconds by which a trail's end lags behind; 0 for no trails.
    SERIALIZED(float, Trail, 0);
    /// For whoever draws the baked trails; without one they share the particles' material.
    SERIALIZED_OPTIONAL(Ref<Material>, TrailMaterial);
    /// For whoever draws the baked particles, in place of the material's texture.
    SERIALIZED_OPTIONAL(Ref<Sprite>, SheetSprite);

    /// Downwards, in units a second squared.
    SERIALIZED(float, Gravity, 0);
    /// How fast speed is lost, as a share a second.
    SERIALIZED(float, Drag, 0);
    /// Pulls the particles with `Attraction` units a second squared, and steers them so that they arrive.
    SERIALIZED_OPTIONAL(Ref<Transform>, Attractor);
    SERIALIZED(float, Attraction, 0);
    SERIALIZED(float, TriggerRadius, 0);
    /// Particles bounce off the plane through this object, on the side that its up points to.
    SERIALIZED_OPTIONAL(Ref<Transform>, CollisionPlane);
    SERIALIZED(float, Bounce, 0.4f);

private:
    struct Forces;

    void OnEnable() override;
    void OnDisable() override;

    /// Calls `each` with this system alone, or with every active one at or below it. `each` neither plays nor
    /// stops systems itself.
    template <class Each>
    void ForEachWithin(Reach reach, Each each);
    Vector3 EmitterScale() const;
    /// What a length in the settings measures in the simulation's space.
    float UnitLength() const;

    void Advance();
    void AdvanceEmission(float seconds);
    void EmitBetween(float fromS, float toS);
    Particle NewParticle();
    Ray PickStart();
    float Pick(FloatRange range);
    Forces CurrentForces() const;
    void Move(Particle& particle, const Forces& forces, float seconds) const;
    /// Gives the particle a sprite whose life is over.
    void Place(Particle& particle);
    void EndSprite(const Particle& particle);
    void PrepareSprites(Quaternion facing);
    /// All that the particles can reach in the simulation's space, while it stays in its place and for as
    /// long as it keeps playing or not: nothing while it is idle, and none known for a simulation in the
    /// world, which the emitter moves through.
    std::optional<Bounds> ReachOfEmitter(float largestSizeOverLife) const;

    static const FrameStep STEP;

    std::vector<Particle> _particles;
    Ref<Mesh> _mesh = New<Mesh>();
    MovingSprites _sprites;
    /// The simulation's seconds since it was made, which the sprites count their ages by.
    float _clockS = 0;
    /// The clock and the sprites' revision as the sprites last showed them.
    float _shownClockS = 0;
    uint32_t _shownRevision = 0;
    size_t _nextSlot = 0;
    bool _isEmitting = false;
    /// Negative during the delay.
    float _timeS = 0;
    float _owedParticles = 0;
};

}  // namespace Engine

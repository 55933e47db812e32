/*
 * Runs a particle simulation step by step and keeps a sprite slot for each particle beside it, for
 * drawing. `Play` starts the emission clock, and the frame step calls `Advance`, which moves the
 * living, removes the dead and then emits for the time that has passed. Births go through `Emit`
 * and `Place`, deaths through `EndSprite`, so that `_particles` and `_sprites` agree.
 * `PrepareSprites` gives the sprites their motion, curves and bounds. Positions and forces are in
 * the simulation's space, which is the world or the emitter's own.
 */
#include "engine/animation/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/app_static.h"
#include "engine/scene/active_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/still_objects.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(ParticleSystem);

namespace {

constexpr float FULL_TURN = 360;
// How fast, as a share a second, an attracted particle loses the speed that would carry it past.
constexpr float STEERING = 6;

// How many of the burst's cycles begin before `timeS`.
int CyclesBefore(const ParticleBurst& burst, float timeS) {
    // A cycle that begins exactly at `timeS` is not counted, so neighbouring intervals share none.
    // With a burst at 0 and an interval of 0.5, the count is 0 at 0, 1 at 0.5 and 2 at 0.6, up to
    // `Cycles`.
    if (timeS <= burst.Time) {
        return 0;
    }
    const int begun =
        burst.Interval > 0 ? Math::CeilToInt((timeS - burst.Time) / burst.Interval) : burst.Cycles;
    return std::max(0, std::min(begun, burst.Cycles));
}

/// The room in which `ForEachWithin` gathers systems, shared by all and emptied after each use, so that
/// playing and stopping allocate nothing once it has grown.
AppStatic<std::vector<Ref<ParticleSystem>>> s_within;

float DistanceToSegment(Vector3 point, Vector3 from, Vector3 to) {
    const Vector3 way = to - from;
    const float share = way.LengthSquared() > 0 ? Dot(point - from, way) / way.LengthSquared() : 0;
    return Distance(point, Lerp(from, to, share));
}

}  // namespace

// In the simulation's space.
struct ParticleSystem::Forces {
    Vector3 gravity;
    std::optional<Vector3> attractor;
    std::optional<Plane> floor;
    float unitLength = 1;
};

const FrameStep ParticleSystem::STEP{FramePhase::Effects, [] {
                                         ActiveList<ParticleSystem>::ForEach([](ParticleSystem& system) {
                                             if (!StillObjects::Holds(system)) {
                                                 system.Advance();
                                             }
                                         });
                                     }};

template <class Each>
void ParticleSystem::ForEachWithin(Reach reach, Each each) {
    // `OnEnable` and `OnDisable` come this way, so they leave the shared list alone even if it is
    // being walked.
    if (reach == Reach::Self) {
        each(*this);
        return;
    }
    GetSceneObject()->GetComponentsInChildren<ParticleSystem>(*s_within);
    for (const Ref<ParticleSystem>& system : *s_within) {
        each(*system);
    }
    s_within->clear();
}

void ParticleSystem::Play(Reach reach) {
    ForEachWithin(reach, [](ParticleSystem& system) {
        if (system.IsActiveAndEnabled() && !(system._isEmitting && system.Loop)) {
            // A system that is played again reuses its room, which grows no more in the middle of a fight.
            system._particles.reserve(static_cast<size_t>(system.PeakParticleCount()));
            // The slots do not shrink here, since living particles refer to theirs by number.
            system._sprites.Resize(std::max<size_t>(system._sprites.SlotCount(), system.PeakParticleCount()));
            system._isEmitting = true;
            system._timeS = -std::max(0.0f, system.Delay);
            system._owedParticles = 0;
        }
    });
}

void ParticleSystem::Reserve(Reach reach) {
    const auto reserve = [](ParticleSystem& system) {
        system._particles.reserve(static_cast<size_t>(system.PeakParticleCount()));
        system._sprites.Resize(std::max<size_t>(system._sprites.SlotCount(), system.PeakParticleCount()));
        system._sprites.MakeReady();
        // And the room of the quads that its first drawing bakes.
        MeshData& mesh = system._mesh->Edit();
        mesh.vertices.reserve(system.PeakVertexCount());
        mesh.indices.reserve(system.PeakIndexCount());
        system._mesh->MakeReady();
        system.MakeTexturesReady();
        // Its numbers are its own, named for its place, which its first draw would otherwise spell out.
        system.OwnRandom();
    };
    if (reach == Reach::Self) {
        reserve(*this);
        return;
    }
    GetSceneObject()->GetComponentsInChildren<ParticleSystem>(*s_within, Search::IncludeInactive);
    for (const Ref<ParticleSystem>& system : *s_within) {
        reserve(*system);
    }
    s_within->clear();
}

void ParticleSystem::Stop(StopMode mode, Reach reach) {
    ForEachWithin(reach, [mode](ParticleSystem& system) {
        system._isEmitting = false;
        if (mode == StopMode::Clear) {
            // A sprite would outlive its particle, so it is hidden before the list that knows its
            // slot is cleared.
            for (const Particle& particle : system._particles) {
                system.EndSprite(particle);
            }
            system._particles.clear();
        }
    });
}

void ParticleSystem::Emit(int count) {
    // Particles beyond `MaxParticles` are dropped, not put off: with 195 alive and a limit of 200,
    // a count of 30 adds 5.
    for (; count > 0 && ParticleCount() < MaxParticles && IsActiveAndEnabled(); --count) {
        _particles.push_back(NewParticle());
        Place(_particles.back());
    }
}

void ParticleSystem::Place(Particle& particle) {
    // A slot whose sprite has lived its life, or was hidden, is free.
    const size_t slots = _sprites.SlotCount();
    // The search starts after the slot given out last and wraps round, also when `_nextSlot`
    // equals the slot count. Without slots the loop does not run, so nothing is divided by 0.
    for (size_t tried = 0; tried < slots; ++tried) {
        const size_t slot = (_nextSlot + tried) % slots;
        const MovingSprites::Start& start = _sprites.At(slot);
        if (start.lifetimeS <= 0 || _clockS - start.bornS >= start.lifetimeS) {
            _nextSlot = slot + 1;
            particle.Slot = static_cast<uint32_t>(slot);
            particle.BornS = _clockS;
            _sprites.Set(slot, {.position = particle.Position,
                                .bornS = _clockS,
                                .velocity = particle.Velocity,
                                .lifetimeS = particle.LifetimeS,
                                .color = particle.StartColor,
                                .size = particle.StartSize,
                                .degrees = particle.Degrees,
                                .degreesPerS = particle.DegreesPerS});
            return;
        }
    }
    // All are taken: as many again, and the new one in the first of them.
    _sprites.Resize(std::max<size_t>({slots * 2, static_cast<size_t>(std::max(0, MaxParticles)), 1}));
    // With a `MaxParticles` of 200, no slots become 200, and 200 become 400. The call below
    // succeeds at its first try, provided that new slots start without a lifetime.
    _nextSlot = slots;
    Place(particle);
}

void ParticleSystem::EndSprite(const Particle& particle) {
    // Those that end with their lives are over on the driver's side too; it needs telling of the others.
    constexpr float SAME_MOMENT_S = 1e-4f;
    // The clock and `RemainingS` round differently as they add up the steps, hence the tolerance.
    // A life of 2 that ends at age 1.5 is early; at age 2 it is not.
    const bool isEarly = _clockS - particle.BornS < particle.LifetimeS - SAME_MOMENT_S;
    // The birth time tells whether the slot is still this particle's. If a later one has taken it
    // over, hiding it would make a living particle vanish.
    if (isEarly && particle.Slot < _sprites.SlotCount() &&
        _sprites.At(particle.Slot).bornS == particle.BornS) {
        _sprites.Hide(particle.Slot);
    }
}

int ParticleSystem::PeakParticleCount() const {
    const float lifetimeS = std::max(0.0f, Lifetime.Max * LifetimeMultiplier);
    // Each loop lets its bursts go again; as many loops overlap as fit in a lifetime.
    const float loops = Loop && Duration > 0 ? std::floor(lifetimeS / Duration) + 1 : 1;
    // The dead go before a step emits, so a steady rate has the particles of one longest step on top.
    const float longestStepS = Time::MAX_DELTA_S * std::max(0.0f, SimulationSpeed);
    float peak = std::ceil(std::max(0.0f, Rate) * (lifetimeS + longestStepS)) + 1;
    // With a lifetime of 2.5 and a loop of 1 second, `loops` is 3. With an interval of 0.5 and a
    // lifetime of 1, at most 3 cycles of a burst overlap.
    for (const ParticleBurst& burst : Bursts.All) {
        const float cycles = burst.Interval > 0 ? std::min(static_cast<float>(burst.Cycles),
                                                           std::floor(lifetimeS / burst.Interval) + 1)
                                                : static_cast<float>(burst.Cycles);
        peak += static_cast<float>(std::max(0, burst.Count)) * std::max(0.0f, cycles) * loops;
    }
    // The limit is applied while the peak is still a float: with a limit of 200, a peak in the
    // billions is cast as 200 and does not overflow.
    return std::max(
        0, std::min(MaxParticles, static_cast<int>(std::min(peak, static_cast<float>(MaxParticles)))));
}

size_t ParticleSystem::PeakVertexCount() const {
    // A particle is a quad of 4 vertices and 6 indices, and its trail takes as many again: 50
    // particles with trails need 400 vertices and 600 indices.
    return static_cast<size_t>(PeakParticleCount()) * 4 * (HasTrails() ? 2 : 1);
}

size_t ParticleSystem::PeakIndexCount() const {
    return static_cast<size_t>(PeakParticleCount()) * 6 * (HasTrails() ? 2 : 1);
}

Matrix4 ParticleSystem::SimulationToWorld() const {
    if (Space == SimulationSpace::World) {
        return Matrix4::Identity();
    }
    return Matrix4::Trs(GetTransform()->Position(), GetTransform()->Rotation(), EmitterScale());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ActiveList<ParticleSystem>::Add(this);
    if (PlayOnWake) {
        Play(Reach::Self);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    ActiveList<ParticleSystem>::Remove(this);
    Stop(StopMode::Clear, Reach::Self);
}

Vector3 ParticleSystem::EmitterScale() const {
    return Scaling == ScalingMode::Hierarchy ? GetTransform()->WorldScale() : GetTransform()->LocalScale();
}

float ParticleSystem::UnitLength() const {
    // In the world the matrix is the identity, so speeds and sizes must carry the emitter's scale
    // themselves: at scale 2 a speed of 3 becomes 6. In local space the matrix scales them
    // already. Only x counts, without its sign, so a mirrored object keeps its lengths positive.
    return Space == SimulationSpace::World ? std::abs(EmitterScale().x) : 1;
}

void ParticleSystem::Advance() {
    const float seconds = SimulationSpeed * (Unscaled ? Time::UnscaledDeltaS() : Time::DeltaS());
    if (!IsPlaying() || !(seconds > 0)) {
        return;
    }
    _clockS += seconds;
    const Forces forces = CurrentForces();
    for (Particle& particle : _particles) {
        Move(particle, forces, seconds);
    }
    // Listeners are told before the dead are removed, so a particle whose `RemainingS` they set to
    // 0 goes in this same step.
    if (std::ranges::any_of(_particles, &Particle::IsInTrigger)) {
        Triggered();
    }
    std::erase_if(_particles, [this](const Particle& particle) {
        if (particle.RemainingS > 0) {
            return false;
        }
        EndSprite(particle);
        return true;
    });
    // Emission comes last: the dead have made room under `MaxParticles`, and the newborn first
    // move in the next step.
    if (_isEmitting) {
        AdvanceEmission(seconds);
    }
}

void ParticleSystem::AdvanceEmission(float seconds) {
    // The delay's negative part emits nothing: from -0.1, a step of 0.3 emits for 0 to 0.2.
    const float fromS = std::max(0.0f, _timeS);
    _timeS += seconds;
    if (_timeS <= 0) {
        return;
    }
    EmitBetween(fromS, std::min(_timeS, Duration));
    if (_timeS < Duration) {
        return;
    }
    _isEmitting = Loop;
    // The step is split where the loop ends, so that bursts on both sides of it are counted. With
    // a `Duration` of 1, a step of 0.3 from 0.9 emits for 0.9 to 1, then for 0 to 0.2.
    if (Loop) {
        _timeS = Math::Repeat(_timeS, Duration);
        EmitBetween(0, _timeS);
    }
}

void ParticleSystem::EmitBetween(float fromS, float toS) {
    // Time passes while emission is off, so bursts due then are missed, not caught up.
    if (!IsEmissionEnabled) {
        return;
    }
    _owedParticles += Rate * (toS - fromS);
    for (const ParticleBurst& burst : Bursts.All) {
        const int cycles = CyclesBefore(burst, toS) - CyclesBefore(burst, fromS);
        _owedParticles += static_cast<float>(cycles) * static_cast<float>(burst.Count);
    }
    // Only whole particles can go, and the rest stays owed. At a `Rate` of 10, a step of 0.25 owes
    // 2.5: it lets 2 go and keeps 0.5, and the next lets 3 go.
    const float due = std::floor(_owedParticles);
    _owedParticles -= due;
    Emit(Math::FloorToInt(due));
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
    Ray start = PickStart();
    if (Space == SimulationSpace::World) {
        const Quaternion rotation = GetTransform()->Rotation();
        start = {GetTransform()->Position() + rotation * (start.Origin * EmitterScale()),
                 rotation * start.Direction};
    }
    const float progress = Math::InverseLerp(0, Duration, _timeS);
    const Color max = StartColor.Max.ColorAt(progress);
    const float lifetimeS = Pick(Lifetime) * LifetimeMultiplier;
    // The random draws follow the order of these fields, so moving one changes which numbers the
    // others get. A single draw blends the whole colour, not each channel by itself.
    return {.Position = start.Origin,
            .Velocity = start.Direction * (Pick(Speed) * UnitLength()),
            .Tail = start.Origin,
            .StartColor = StartColor.IsRandom()
                              ? Lerp(StartColor.Min.ColorAt(progress), max, OwnRandom().Value())
                              : max,
            .StartSize = Pick(StartSize) * UnitLength(),
            .Degrees = Pick(StartRotation),
            .DegreesPerS = Pick(Spin),
            .LifetimeS = lifetimeS,
            .RemainingS = lifetimeS};
}

Ray ParticleSystem::PickStart() {
    const float radius = Pick(Radius);
    const float turn = Pick({0, FULL_TURN});
    const auto outwards = [=](Vector3 direction) { return Ray{direction * radius, direction}; };
    const auto upTurnedBy = [](float x, float y, float z) {
        return Quaternion::Euler(x, y, z) * Vector3::Up();
    };
    const Vector3 alongGround = Quaternion::Euler(0, turn, 0) * Vector3::Forward();
    switch (Shape) {
        case EmitterShape::Sphere:
            // An even draw of the cosine spreads the directions evenly over the sphere; an even
            // draw of the angle would crowd them at the poles. 1 points up, 0 sideways.
            return outwards(upTurnedBy(std::acos(Pick({-1, 1})) * Math::RAD_TO_DEG, turn, 0));
        case EmitterShape::Circle:
            return outwards(upTurnedBy(0, 0, turn));
        case EmitterShape::Ring:
            return outwards(alongGround);
        case EmitterShape::Cone:
            // The root keeps the directions from crowding in the middle of the cone: with an
            // `Angle` of 25, a draw of 0.25 strays by 12.5 degrees.
            return {alongGround * radius, upTurnedBy(Angle * std::sqrt(OwnRandom().Value()), turn, 0)};
        case EmitterShape::Fan:
            return outwards(upTurnedBy(0, 0, Pick({-Angle, Angle})));
        case EmitterShape::Box:
            return {Box * Vector3{Pick({-1, 1}), Pick({-1, 1}), Pick({-1, 1})} / 2, Vector3::Up()};
    }
    return {};
}

float ParticleSystem::Pick(FloatRange range) {
    return Math::Lerp(range.Min, range.Max, OwnRandom().Value());
}

ParticleSystem::Forces ParticleSystem::CurrentForces() const {
    const Matrix4 toSimulation = SimulationToWorld().Inverse();
    // Normalising takes the scale out, so `Gravity` keeps its strength in the simulation's units.
    // The rotation stays in, so particles of a tilted emitter still fall straight down in the
    // world.
    const auto directionOf = [&](Vector3 world) { return toSimulation.MultiplyVector(world).Normalized(); };
    Forces forces{.gravity = directionOf(Vector3::Down()) * (Gravity * UnitLength()),
                  .unitLength = UnitLength()};
    if (Attractor) {
        forces.attractor = toSimulation.MultiplyPoint(Attractor->Position());
    }
    if (CollisionPlane) {
        forces.floor = Plane::FromPoint(directionOf(CollisionPlane->Up()),
                                        toSimulation.MultiplyPoint(CollisionPlane->Position()));
    }
    return forces;
}

void ParticleSystem::PrepareSprites(Quaternion facing) {
    MovingSprites::Motion& motion = _sprites.motion;
    // Between ticks only the clock is held back. A new revision moves it at once, or a sprite just
    // born would have a negative age.
    if (_sprites.Revision() != _shownRevision || Time::IsTickOf(PosesASecond)) {
        _shownRevision = _sprites.Revision();
        _shownClockS = _clockS;
    }
    motion.nowS = _shownClockS;
    motion.gravity = CurrentForces().gravity;
    motion.drag = Drag;
    motion.toWorld = SimulationToWorld();
    motion.facing = facing;
    float largest = 0;
    for (size_t sample = 0; sample < MovingSprites::LIFE_SAMPLES; ++sample) {
        const float age = static_cast<float>(sample) / (MovingSprites::LIFE_SAMPLES - 1);
        motion.sizeOverLife[sample] = SizeOverLife.Evaluate(age);
        const Color color = ColorOverLife.ColorAt(age);
        motion.colorOverLife[sample] = {color.r, color.g, color.b, color.a};
        largest = std::max(largest, std::abs(motion.sizeOverLife[sample]));
    }
    motion.reach = ReachOfEmitter(largest);
    motion.showing = _particles.size();
    if (_particles.empty()) {
        motion.bounds = {};
        return;
    }
    // The sprites fly as the particles do, give or take what a step of the particles' own moves them by, and
    // a corner lies at most half a diagonal from its middle.
    Bounds bounds{_particles.front().Position, {}};
    float widest = 0;
    float fastest = 0;
    for (const Particle& particle : _particles) {
        bounds.Encapsulate(particle.Position);
        widest = std::max(widest, std::abs(particle.StartSize));
        fastest =
            std::max(fastest, particle.Velocity.Length() + motion.gravity.Length() * particle.LifetimeS);
    }
    const float astray = fastest * Time::MAX_DELTA_S * std::max(1.0f, SimulationSpeed);
    // The size spans both sides, so half a diagonal counts twice: a widest quad of 1 at full size
    // adds about 1.41.
    bounds.Size += Vector3::One() * (widest * largest * std::numbers::sqrt2_v<float> + 2 * astray);
    motion.bounds = bounds;
}

std::optional<Bounds> ParticleSystem::ReachOfEmitter(float largestSizeOverLife) const {
    // Born in the world, they stay where they were while the emitter moves on.
    if (Space != SimulationSpace::Local) {
        return std::nullopt;
    }
    // Idle, it shows nothing until it plays or emits, which its drawer is told of before the frame is drawn.
    if (!IsPlaying()) {
        return Bounds{};
    }
    const auto most = [](FloatRange range) { return std::max(std::abs(range.Min), std::abs(range.Max)); };
    // From anywhere in the shape, at its fastest, for its longest life, falling all the while, give or take
    // a step of the particles' own, and a corner at most half a diagonal from its middle. Drag only slows.
    const float born = Shape == EmitterShape::Box ? Box.Length() / 2 : most(Radius);
    const float lifeS = most(Lifetime) * std::abs(LifetimeMultiplier);
    const float fall = CurrentForces().gravity.Length();
    const float fastest = most(Speed) + fall * lifeS;
    // A speed of 1, a life of 2 and a gravity of 10 give 2 + 20 = 22. Both parts are added as if
    // they pointed the same way, which makes this an upper bound.
    const float flight = most(Speed) * lifeS + fall * lifeS * lifeS / 2;
    const float astray = fastest * Time::MAX_DELTA_S * std::max(1.0f, SimulationSpeed);
    const float corner = most(StartSize) * largestSizeOverLife * std::numbers::sqrt2_v<float> / 2;
    const float reach = born + flight + astray + corner;
    return Bounds{Vector3::Zero(), Vector3::One() * (2 * reach)};
}

void ParticleSystem::Move(Particle& particle, const Forces& forces, float seconds) const {
    Vector3& velocity = particle.Velocity;
    // The exponential takes the same share however the time is cut into steps: a `Drag` of 1
    // leaves about 37 percent after a second at any frame rate.
    velocity = (velocity + forces.gravity * seconds) * std::exp(-Drag * seconds);
    if (forces.attractor && Attraction > 0) {
        const Vector3 towards = (*forces.attractor - particle.Position).Normalized();
        // Only the speed across the way to the attractor is damped, or particles could circle it.
        // A step of 0.1 takes off about 45 percent.
        velocity -= ProjectOnPlane(velocity, towards) * (1 - std::exp(-STEERING * seconds));
        velocity += towards * (Attraction * forces.unitLength * seconds);
    }

    // The old position is kept for the trigger test below, which measures to the path between the
    // two, so that a fast particle cannot jump past the attractor unnoticed.
    const Vector3 before = std::exchange(particle.Position, particle.Position + velocity * seconds);
    if (const float height = forces.floor ? forces.floor->DistanceTo(particle.Position) : 0; height < 0) {
        const Vector3 normal = forces.floor->Normal;
        particle.Position -= normal * height;
        // Only speed into the plane is turned round: at -2 along the normal with a `Bounce` of
        // 0.4, 2.8 is added and the particle leaves at 0.8. One already on its way out keeps its
        // speed.
        velocity -= normal * (std::min(0.0f, Dot(velocity, normal)) * (1 + Bounce));
    }
    // With a `TriggerRadius` of 0 this stays false, as no distance is below 0.
    particle.IsInTrigger =
        forces.attractor &&
        DistanceToSegment(*forces.attractor, before, particle.Position) < TriggerRadius * forces.unitLength;

    if (HasTrails()) {
        // The check above also keeps the division from meeting a `Trail` of 0. A step as long as
        // `Trail` leaves the tail about 37 percent of its gap.
        particle.Tail = Lerp(particle.Position, particle.Tail, std::exp(-seconds / Trail));
    }
    particle.Degrees += particle.DegreesPerS * seconds;
    particle.RemainingS -= seconds;
}

}  // namespace Engine

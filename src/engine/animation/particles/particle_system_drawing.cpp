/*
 * Turns the live particles into geometry for one camera. GeometryFor works out how the camera is
 * turned within the space that the particles are simulated in, then either hands over sprites or
 * refills the mesh through BakeTrails and Bake. Both of those take size and colour from LookOf, so
 * the head of a trail matches its particle's quad.
 */
#include <algorithm>
#include <array>

#include "engine/animation/particles/particle_system.h"
#include "engine/animation/ribbon.h"
#include "engine/render/art/art.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr std::string_view SOFT_DOT = "glow";
// A trail shows only the middle column of the texture, so that it has the particle's soft edges but no ends.
constexpr float TRAIL_U = 0.5f;

struct Look {
    float size;
    Color color;
};

// Age runs from 0 at birth to 1 at death: with a lifetime of 2 s and 0.5 s remaining it is 0.75.
// The curves scale the starting values and do not replace them.
Look LookOf(const ParticleSystem::Particle& particle, const ParticleSystem& system) {
    const float age = 1 - Math::InverseLerp(0, particle.LifetimeS, particle.RemainingS);
    return {particle.StartSize * system.SizeOverLife.Evaluate(age),
            particle.StartColor * system.ColorOverLife.ColorAt(age)};
}

}  // namespace

void ParticleSystem::Bake(MeshData& mesh, Quaternion facing) const {
    const Vector3 normal = facing * Vector3::Back();
    for (const Particle& particle : _particles) {
        const Look look = LookOf(particle, *this);
        // The spin acts first, about the quad's own axis, and `facing` then turns the result to
        // the camera. The other way round, the quad would tilt out of the camera's plane.
        const Quaternion turn = facing * Quaternion::AngleAxis(particle.Degrees, Vector3::Forward());
        const auto corner = [&](float u, float v) {
            const Vector3 offset = turn * Vector3(u - 0.5f, v - 0.5f, 0) * look.size;
            return MeshVertex{particle.Position + offset, normal, {u, v}, look.color};
        };
        mesh.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }
}

void ParticleSystem::BakeTrails(MeshData& mesh, Quaternion facing) const {
    if (!HasTrails()) {
        return;
    }
    for (const Particle& particle : _particles) {
        const Look look = LookOf(particle, *this);
        const std::array<RibbonPoint, 2> ends{{{particle.Tail, 0, look.color.WithAlpha(0), TRAIL_U},
                                               {particle.Position, look.size, look.color, TRAIL_U}}};
        AddRibbon(mesh, ends, facing * Vector3::Back());
    }
}

// A missing material counts as unlit, and so does an empty list of materials.
bool ParticleSystem::IsDrawnAsSprites() const {
    const auto isUnlit = [](const Ref<Material>& material) {
        return !material || material->ShaderName() == Shader::UNLIT || material->ShaderName() == Shader::UI;
    };
    return IsDrawnInWorld && FliesByItself() && std::ranges::all_of(SharedMaterials(), isUnlit);
}

bool ParticleSystem::FliesByItself() const {
    return !Attractor && !CollisionPlane && !HasTrails();
}

MovingSprites& ParticleSystem::CurrentSprites(Quaternion facing) {
    PrepareSprites(facing);
    return _sprites;
}

Renderer::Geometry ParticleSystem::GeometryFor(const Camera& camera) {
    if (!IsDrawnInWorld || _particles.empty()) {
        return {};
    }
    // SimulationToWorld turns local positions later, so the system's own rotation is taken out
    // here: a system turned exactly like the camera gets the identity.
    const Quaternion own =
        Space == SimulationSpace::Local ? GetTransform()->Rotation() : Quaternion::Identity();
    const Quaternion facing = own.Inverse() * camera.GetTransform()->Rotation();
    if (IsDrawnAsSprites()) {
        PrepareSprites(facing);
        return {.toWorld = SimulationToWorld(), .sprites = &_sprites};
    }
    MeshData& mesh = _mesh->Edit();
    mesh.Clear();
    mesh.vertices.reserve(PeakVertexCount());
    mesh.indices.reserve(PeakIndexCount());
    // Trails go in first so that, with a blended material, the quads are drawn over them.
    BakeTrails(mesh, facing);
    Bake(mesh, facing);
    return {_mesh.Get(), SimulationToWorld()};
}

void ParticleSystem::OnAttached() {
    if (!SharedMaterial()) {
        SetSharedMaterial(NewEffectMaterial());
        SharedMaterial()->SetMainTexture(Art::TextureOf(SOFT_DOT));
    }
}

}  // namespace Engine

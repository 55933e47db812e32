/*
 * Brings the output of particle systems into the canvas. The first active particle hooks
 * UpdateMeshes to the canvases' render event, and the last to go unhooks it. On each pass a
 * particle either leaves its moving sprites to the canvas or bakes its system into a shared buffer
 * and copies that to its own mesh; Draw then hands over whichever applies. Marking the material
 * dirty is how a pass asks for a new painting. Nested particles link to the nearest enabled one
 * above, and that chain decides their scale.
 */
#include "framework/widgets/particle.h"

#include <ranges>

#include "engine/animation/particles/particle_system.h"
#include "engine/core/app_static.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/logging/log.h"

namespace Tessark::UI {
namespace {

constexpr const char* TRAIL_OBJECT_NAME = "[UiParticle] Trail";

// OnDisable has to take each particle out again, since UpdateMeshes follows the entries without
// checking them.
AppStatic<std::vector<Weak<Particle>>> s_activeParticles;
/// Listens to the canvases for as long as any particle is active.
AppStatic<Action> s_updateMeshes;
// One buffer serves all particles, because each bake is copied out before the next begins.
AppStatic<MeshData> s_bakedMesh;
/// Room for the particles below one that wakes.
AppStatic<std::vector<Ref<Particle>>> s_relatives;

void CopyProperty(const Particle::AnimatableProperty& property, const MaterialPropertyBlock& from,
                  Material& to) {
    using Type = Particle::AnimatableProperty::ShaderPropertyType;
    const PropertyKey key = property.Name;
    // A property that the block does not hold keeps the value that the material has.
    if (!from.HasProperty(key)) {
        return;
    }
    switch (property.Type) {
        case Type::Color:
            to.SetColor(key, from.GetColor(key));
            break;
        case Type::Vector:
            to.SetVector(key, from.GetVector(key));
            break;
        case Type::Texture:
            to.SetTexture(key, from.GetTexture(key));
            break;
        case Type::Float:
        case Type::Range:
            to.SetFloat(key, from.GetFloat(key));
            break;
    }
}

}  // namespace

REGISTER_TYPE(Particle);

void Particle::SetIgnoreParent(bool ignoreParent) {
    if (Change(_ignoreParent, ignoreParent)) {
        FindParent();
    }
}

Ref<ParticleSystem> Particle::GetParticleSystem() const {
    // The search serves calls that come before OnEnable has stored the system.
    return _particleSystem ? _particleSystem : GetComponent<ParticleSystem>();
}

Ref<Material> Particle::GetMaterial() const {
    const Ref<ParticleSystem> system = GetParticleSystem();
    if (!system) {
        return nullptr;
    }
    return _isTrail && system->TrailMaterial ? system->TrailMaterial : system->SharedMaterial();
}

void Particle::SetMaterial(const Ref<Material>& material) {
    const Ref<ParticleSystem> system = GetParticleSystem();
    // A trail that borrows the shared material also stops here when it is given that same one.
    if (!system || GetMaterial() == material) {
        return;
    }
    if (_isTrail) {
        system->TrailMaterial = material;
    } else {
        system->SetSharedMaterial(material);
    }
    SetMaterialDirty();
}

Ref<Texture> Particle::MainTexture() const {
    // A sheet's texture goes before the material's, but trails keep to their material.
    if (const Ref<ParticleSystem> system = GetParticleSystem(); system && system->SheetSprite && !_isTrail) {
        return system->SheetSprite->GetTexture();
    }
    const Ref<Material> material = GetMaterial();
    return material ? material->MainTexture() : nullptr;
}

void Particle::Draw(DrawList& list, const Matrix4& toCanvas, Color tint) {
    // Also while it has none, so that a canvas given room for what it may show has room for them.
    const Ref<ParticleSystem> system = GetParticleSystem();
    // UpdateMesh compares this and the material below with the current state to tell whether the
    // canvas must be painted again.
    _isPaintedAsSprites = system && !_isTrail && system->FliesByItself();
    if (_isPaintedAsSprites) {
        _spritesMaterial = DrawnMaterial();
        list.AddSprites(system->Sprites(), toCanvas, tint, MainTexture(), DrawnMaterial());
    } else if (!_mesh.indices.empty()) {
        list.Add(_mesh, toCanvas, tint, MainTexture(), DrawnMaterial());
    }
}

bool Particle::IsDrawnAsSprites() const {
    // The system is checked first, since FliesAsSprites follows it unchecked.
    return _particleSystem && FliesAsSprites();
}

Ref<Material> Particle::DrawnMaterial() const {
    return _animatedMaterial ? _animatedMaterial : GetMaterial();
}

// By index, since an update may enable a trail.
void Particle::UpdateMeshes() {
    for (size_t index = 0; index < s_activeParticles->size(); ++index) {
        Guarded([&] { (*s_activeParticles)[index]->UpdateMesh(); });
    }
}

void Particle::OnEnable() {
    if (s_activeParticles->empty()) {
        // Made once and kept, so that OnDisable removes the same action that was added here.
        if (!*s_updateMeshes) {
            s_updateMeshes = &UpdateMeshes;
        }
        Canvas::WillRender().Add(*s_updateMeshes);
    }
    s_activeParticles->emplace_back(this);

    // Taken out while in use, in case finding a parent wakes another particle.
    std::vector<Ref<Particle>> relatives = std::exchange(*s_relatives, {});
    GetSceneObject()->GetComponentsInChildren<Particle>(relatives);
    // Particles below may be linked to one further up. This one now stands nearer, so they search
    // again.
    for (const Ref<Particle>& relative : std::views::reverse(relatives)) {
        relative->FindParent();
    }
    // Emptied before it goes back, so that the shared list keeps its room but holds on to no
    // particle.
    relatives.clear();
    *s_relatives = std::move(relatives);
    _particleSystem = GetParticleSystem();
    if (_particleSystem) {
        // From here on the canvas shows the particles, and drawing them in the world as well would
        // show them twice.
        _particleSystem->IsDrawnInWorld = false;
    }
    CheckTrail();
    Graphic::OnEnable();
}

void Particle::OnDisable() {
    Lists::Remove(*s_activeParticles, this);
    if (s_activeParticles->empty()) {
        Canvas::WillRender().Remove(*s_updateMeshes);
    }
    // Moved out first, because each SetParent call below erases the child from this particle's
    // list, which must not change under the loop.
    const std::vector<Weak<Particle>> children = std::exchange(_children, {});
    for (const Weak<Particle>& child : std::views::reverse(children)) {
        if (child) {
            child->SetParent(_parent);
        }
    }
    // Comes after the loop, which still needs the old parent to hand the children on to.
    SetParent(nullptr);
    // The room stays for the next time it shows.
    _mesh.Clear();
    CheckTrail();
    Graphic::OnDisable();
}

// Makes the companion when trails are first needed and afterwards only switches it on and off. A
// trail never needs a trail itself, which keeps the companion from making one when its own
// OnEnable comes here.
void Particle::CheckTrail() {
    const bool needsTrail =
        IsActiveAndEnabled() && !_isTrail && _particleSystem && _particleSystem->HasTrails();
    if (needsTrail && !_trailParticle) {
        const Ref<SceneObject> object = SceneObject::Create(TRAIL_OBJECT_NAME, GetTransform());
        // Kept inactive until its fields are set. Its OnEnable would otherwise look for a system
        // on its own new object, which has none, and take itself for an ordinary particle.
        object->SetActive(false);
        _trailParticle = object->AddComponent<Particle>();
        _trailParticle->_particleSystem = _particleSystem;
        _trailParticle->_isTrail = true;
        _trailParticle->GetTransform()->SetLocalPosition(Vector3::Zero());
        object->SetActive(true);
    }
    if (_trailParticle) {
        _trailParticle->SetEnabled(needsTrail);
    }
}

// A particle that is inactive or ignores parents becomes a root. For the others the walk skips
// disabled particles, so a disabled one in between does not cut the chain.
void Particle::FindParent() {
    if (!IsActiveAndEnabled() || _ignoreParent) {
        SetParent(nullptr);
        return;
    }
    for (Ref<Transform> above = GetTransform()->Parent(); above; above = above->Parent()) {
        if (const Ref<Particle> particle = above->GetComponent<Particle>();
            particle && particle->IsEnabled()) {
            SetParent(particle);
            return;
        }
    }
    SetParent(nullptr);
}

void Particle::SetParent(const Ref<Particle>& parent) {
    // Keeps both ends of the link in step, and sweeps out children that are gone on the way.
    // Setting the same parent again changes nothing, as the child is added only once.
    if (_parent && _parent != parent) {
        std::erase_if(_parent->_children,
                      [this](const Weak<Particle>& child) { return !child || child == this; });
    }
    _parent = parent;
    if (parent) {
        Lists::AddUnique(parent->_children, this);
    }
}

void Particle::UpdateMesh() {
    if (!Camera::Main()) {
        Log::Warning(LogCategory::Ui, "Ui Particle System [{0}] will not update, no main camera in scene",
                     Name());
        return;
    }
    // Asked on every pass, since a system's trails may be switched on or off while it plays.
    CheckTrail();
    const Ref<Canvas> canvas = HostRect().GetCanvas();
    if (!_particleSystem || !canvas) {
        return;
    }
    _particleSystem->IsDrawnInWorld = false;
    if (FliesAsSprites()) {
        MovingSprites& sprites = _particleSystem->CurrentSprites();
        sprites.motion.toWorld = VertexMatrix(*_particleSystem, *canvas->RootCanvas()->GetTransform());
        if (_useAnimatableProperties) {
            UpdateAnimatedMaterial(*_particleSystem);
        }
        // The canvas holds the sprites, and draws them as they fly: it is painted again only to take them
        // up, or another material, or as an idle system starts to play, since it reaches where it did not.
        const bool isPlaying = _particleSystem->IsPlaying();
        if (!_isPaintedAsSprites || _spritesMaterial != DrawnMaterial() || (isPlaying && !_wasPlaying)) {
            _mesh.Clear();
            SetMaterialDirty();
        }
        // Stopping asks for no new painting, but it has to be noted so that the next start does.
        _wasPlaying = isPlaying;
        return;
    }
    // Without this, a system that goes from sprites to baking with no particles would return just
    // below, and the canvas would keep the sprites.
    if (_isPaintedAsSprites) {
        SetMaterialDirty();
    }
    // An idle system must not have its canvas drawn again.
    if (_particleSystem->ParticleCount() == 0 && _mesh.vertices.empty()) {
        return;
    }
    Bake(*_particleSystem, VertexMatrix(*_particleSystem, *canvas->RootCanvas()->GetTransform()));
    if (_useAnimatableProperties) {
        UpdateAnimatedMaterial(*_particleSystem);
    }
    SetMaterialDirty();
}

void Particle::Bake(const ParticleSystem& system, const Matrix4& toLocal) {
    MeshData& baked = *s_bakedMesh;
    baked.Clear();
    // Room for the most particles that the system can show, so that the meshes do not grow as it plays.
    baked.vertices.reserve(system.PeakVertexCount());
    baked.indices.reserve(system.PeakIndexCount());
    if (_isTrail) {
        system.BakeTrails(baked);
    } else {
        system.Bake(baked);
    }
    _mesh.Clear();
    _mesh.vertices.reserve(system.PeakVertexCount());
    _mesh.indices.reserve(system.PeakIndexCount());
    // The indices can be copied as they are, since the loop below keeps the vertices in order.
    _mesh.indices = baked.indices;
    for (const MeshVertex& vertex : baked.vertices) {
        _mesh.vertices.push_back({toLocal.MultiplyPoint(vertex.position), vertex.color, vertex.uv});
    }
}

bool Particle::FliesAsSprites() const {
    return !_isTrail && _particleSystem->FliesByItself();
}

// From the simulation's space into the object's own.
Matrix4 Particle::VertexMatrix(const ParticleSystem& system, const Transform& rootCanvas) const {
    const bool followsHierarchy = system.Scaling == ParticleSystem::ScalingMode::Hierarchy;
    // The root canvas's scale is left out for a system that scales with its hierarchy. With a
    // canvas scale of 0.5 and a Scale of 100, such a system gets a factor of 100, and any other
    // gets 50.
    const Vector3 scale = (followsHierarchy ? Vector3::One() : rootCanvas.LocalScale()) * Scale();
    // Applied from right to left: simulation to world, world to the system's own space, and the
    // scale last.
    return Matrix4::Scale(scale) * system.GetTransform()->WorldToLocal() * system.SimulationToWorld();
}

void Particle::UpdateAnimatedMaterial(ParticleSystem& system) {
    const Ref<Material> source = GetMaterial();
    if (!source || _animatableProperties.empty()) {
        return;
    }
    // Copied only when the source changes. Writing to the copy leaves other users of the source
    // material untouched.
    if (Change(_animatedMaterialSource, source)) {
        _animatedMaterial = source->Copy();
    }
    for (const AnimatableProperty& property : _animatableProperties) {
        CopyProperty(property, system.PropertyBlock(), *_animatedMaterial);
    }
}

}  // namespace Tessark::UI

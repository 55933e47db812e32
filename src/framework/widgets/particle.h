#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "framework/tessark.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Tessark::UI {

/// Draws the particle system on its object as a part of the canvas, so that it is layered and clipped like
/// any widget. Nested ones share the scale of their root, and trails get a companion of their own.
///
/// Particles that fly by themselves are drawn as moving sprites: the canvas's vertex program moves them, so
/// that neither is the canvas painted again nor are its vertices sent as they fly. Those of a system that
/// steers, bounces or trails them are baked into the canvas on each frame.
class Particle final : public Graphic {
public:
    /// A property that is carried over from the system's property block, where animations write it.
    struct AnimatableProperty {
        enum class ShaderPropertyType { Color, Vector, Float, Range, Texture };

        SERIALIZED(std::string, Name);
        SERIALIZED(ShaderPropertyType, Type, ShaderPropertyType::Vector);
    };

    /// UI units to a unit of the system. It reads the root's, and writes this one's own.
    float Scale() const { return _parent ? _parent->Scale() : _scale; }
    void SetScale(float scale) { _scale = scale; }
    /// Whether it is a root even below another.
    bool IgnoreParent() const { return _ignoreParent; }
    void SetIgnoreParent(bool ignoreParent);
    bool IsRoot() const { return !_parent; }

    Ref<ParticleSystem> GetParticleSystem() const;
    /// The particles as of this frame, in the object's own space, when they are baked.
    const UiMesh& BakedMesh() const { return _mesh; }
    /// Whether they are drawn now as moving sprites, rather than baked.
    bool IsDrawnAsSprites() const;

    bool IsRaycastTarget() const override { return false; }
    Ref<Material> GetMaterial() const override;
    void SetMaterial(const Ref<Material>& material) override;
    Ref<Texture> MainTexture() const override;
    void Draw(DrawList& list, const Matrix4& toCanvas, Color tint) override;

private:
    static void UpdateMeshes();

    void OnEnable() override;
    void OnDisable() override;
    void PopulateMesh(UiMesh&) override {}

    void CheckTrail();
    void FindParent();
    void SetParent(const Ref<Particle>& parent);
    void UpdateMesh();
    bool FliesAsSprites() const;
    Ref<Material> DrawnMaterial() const;
    void Bake(const ParticleSystem& system, const Matrix4& toLocal);
    Matrix4 VertexMatrix(const ParticleSystem& system, const Transform& rootCanvas) const;
    void UpdateAnimatedMaterial(ParticleSystem& system);

    UiMesh _mesh;
    /// Whether the canvas was last given the system's sprites, and what to draw them with.
    bool _isPaintedAsSprites = false;
    Weak<Material> _spritesMaterial;
    /// Whether the system played when the canvas was last told: an idle one reaches nothing there, so that
    /// what is drawn after it may be drawn with what came before.
    bool _wasPlaying = false;
    /// A copy of the system's material, while properties are animated.
    Ref<Material> _animatedMaterial;
    Weak<Material> _animatedMaterialSource;
    Weak<Particle> _parent;
    std::vector<Weak<Particle>> _children;
    /// By default, the one on this object.
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _particleSystem);
    SERIALIZED_OPTIONAL(Ref<Particle>, _trailParticle);
    SERIALIZED(bool, _isTrail);
    SERIALIZED(float, _scale, 1.0f);
    SERIALIZED(bool, _ignoreParent);
    SERIALIZED(bool, _useAnimatableProperties);
    SERIALIZED(std::vector<AnimatableProperty>, _animatableProperties);
};

}  // namespace Tessark::UI

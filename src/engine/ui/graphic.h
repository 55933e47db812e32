#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"

namespace Engine {

class Material;
class Texture;

/// Something that a canvas draws and the pointer can hit; by itself, a plain rectangle. The mesh is built
/// only when it has changed and a frame is really drawn.
class Graphic : public UiComponent {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    /// Multiplies the colour as it is drawn, without rebuilding the mesh. Controls and fades use it.
    Color Tint() const { return _tint; }
    void SetTint(Color tint);
    float TintAlpha() const { return _tint.a; }
    void SetTintAlpha(float alpha) { SetTint(_tint.WithAlpha(alpha)); }

    /// Fades the tint in unscaled time, in place of any fade under way; at once on an inactive graphic.
    void CrossFadeTint(Color tint, float durationS);
    void CrossFadeAlpha(float alpha, float durationS);

    virtual bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool isTarget) { _raycastTarget = isTarget; }

    /// Null is the plain UI material.
    virtual Ref<Material> GetMaterial() const;
    virtual void SetMaterial(const Ref<Material>& material);

    /// Null is white.
    virtual Ref<Texture> MainTexture() const;

    /// The room that the graphic asks of a layout.
    virtual LayoutSizes Measure(Axis axis) const { return {}; }

    /// Has the mesh built again, and the canvas drawn again with the same mesh.
    void SetVerticesDirty();
    void SetMaterialDirty();

    /// The mesh as it is drawn, with its effects applied.
    const UiMesh& CurrentMesh();

    /// Builds now what a frame that shows the graphic would build, and has its pictures go to the driver with
    /// the next frame drawn, also while it is hidden: a panel first shown in the middle of a fight then finds
    /// its room made. Built again when it is shown, it reuses that room.
    virtual void MakeReady();
    /// Makes ready every graphic under `root`, the inactive ones among them.
    static void MakeReadyWithin(const SceneObject& root);

    /// Adds the graphic to its canvas's list; `tint` includes the alpha of its groups.
    virtual void Draw(DrawList& list, const Matrix4& toCanvas, Color tint);

    void OnAttached() override;
    void OnFieldsLoaded() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Fills an empty mesh, in the object's own space.
    virtual void PopulateMesh(UiMesh& mesh);

    /// For a change that alters what `Measure` says.
    void SetLayoutDirty();

    /// Whether the mesh has to be built again. It counts as built from then on.
    bool TakeMeshChange();
    void ApplyEffects(UiMesh& mesh) const;

    /// The largest part of the rectangle that has a picture's shape, placed by the pivot.
    Rect RectWithAspectOf(Vector2 pictureSize) const;

private:
    Routine FadeTint(Color target, float durationS);

    SERIALIZED(Color, _color, Color::White());
    SERIALIZED(bool, _raycastTarget, true);
    SERIALIZED_OPTIONAL(Ref<Material>, _material);
    Color _tint = Color::White();
    Color _fadeTarget;
    RoutineHandle _fade;
    bool _isFading = false;
    UiMesh _mesh;
    std::optional<Rect> _meshRect;
};

}  // namespace Engine

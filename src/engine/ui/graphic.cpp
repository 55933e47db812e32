/*
 * Builds the mesh of a graphic lazily and hands it to the draw list with a tint. Changes come in
 * two strengths: `SetVerticesDirty` forgets the rectangle that the mesh was built for, while
 * `SetMaterialDirty` only marks the tree as changed, so a new tint reuses the mesh. `CurrentMesh`
 * rebuilds when the remembered rectangle no longer matches, then runs the mesh effects over the
 * result.
 */
#include "engine/ui/graphic.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/mesh_effect.h"

namespace Engine {

REGISTER_TYPE(Graphic);

void Graphic::SetColor(Color color) {
    if (Change(_color, color)) {
        SetVerticesDirty();
    }
}

void Graphic::SetTint(Color tint) {
    if (Change(_tint, tint)) {
        SetMaterialDirty();
    }
}

void Graphic::CrossFadeTint(Color tint, float durationS) {
    // The former routine has to stop first, or two fades would write the tint in turn.
    _fade.Stop();
    _fadeTarget = tint;
    _isFading = durationS > 0.0f && tint != _tint && IsActiveAndEnabled();
    if (_isFading) {
        _fade = StartRoutine(FadeTint(tint, durationS));
    } else {
        SetTint(tint);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float durationS) {
    // Builds on the colour that a running fade is heading for: halfway from white to red, a new
    // alpha still ends in red rather than in pink.
    CrossFadeTint((_isFading ? _fadeTarget : _tint).WithAlpha(alpha), durationS);
}

Ref<Material> Graphic::GetMaterial() const {
    return _material;
}

void Graphic::SetMaterial(const Ref<Material>& material) {
    if (Change(_material, material)) {
        SetVerticesDirty();
    }
}

Ref<Texture> Graphic::MainTexture() const {
    return nullptr;
}

void Graphic::SetVerticesDirty() {
    // An empty value differs from every rectangle, so the next `TakeMeshChange` reports a change
    // even at the same size.
    _meshRect.reset();
    SetMaterialDirty();
}

void Graphic::SetMaterialDirty() {
    if (IsActiveAndEnabled()) {
        GetTransform()->MarkTreeChanged();
    }
}

const UiMesh& Graphic::CurrentMesh() {
    if (TakeMeshChange()) {
        _mesh.Clear();
        PopulateMesh(_mesh);
        ApplyEffects(_mesh);
    }
    return _mesh;
}

void Graphic::MakeReady() {
    CurrentMesh();
    if (const Ref<Texture> texture = MainTexture()) {
        texture->MakeReady();
    }
}

void Graphic::MakeReadyWithin(const SceneObject& root) {
    for (const Ref<Graphic>& graphic : root.GetComponentsInChildren<Graphic>(Search::IncludeInactive)) {
        graphic->MakeReady();
    }
}

void Graphic::Draw(DrawList& list, const Matrix4& toCanvas, Color tint) {
    // A graphic that is wholly transparent returns before its mesh is built.
    if (tint.a > 0.0f && _color.a > 0.0f) {
        list.Add(CurrentMesh(), toCanvas, tint, MainTexture(), GetMaterial());
    }
}

void Graphic::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().graphic = this;
}

void Graphic::OnFieldsLoaded() {
    SetLayoutDirty();
}

void Graphic::OnEnable() {
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    if (_isFading) {
        // A duration of 0 stops the routine and jumps to the target, so the tint is not left
        // halfway.
        CrossFadeTint(_fadeTarget, 0.0f);
    }
    SetLayoutDirty();
}

void Graphic::PopulateMesh(UiMesh& mesh) {
    mesh.AddQuad(HostRect().GetRect(), {0.0f, 0.0f, 1.0f, 1.0f}, _color);
}

void Graphic::SetLayoutDirty() {
    SetVerticesDirty();
    Layout::MarkForRebuild(HostRect());
}

bool Graphic::TakeMeshChange() {
    // Comparing rectangles also catches a resize that nobody announced.
    return Change(_meshRect, HostRect().GetRect());
}

void Graphic::ApplyEffects(UiMesh& mesh) const {
    for (const Ref<Component>& component : Host().Components()) {
        // Effects run in the order of the components, each on what the one before it left.
        if (auto* effect = dynamic_cast<MeshEffect*>(component.Get()); effect && effect->IsEnabled()) {
            effect->ModifyMesh(mesh);
        }
    }
}

Rect Graphic::RectWithAspectOf(Vector2 pictureSize) const {
    const Rect& rect = HostRect().GetRect();
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) {
        return rect;
    }
    // The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 rectangle scales
    // by 0.5 to 100 x 50. A pivot of 0.5 then leaves 25 free on either side of its height.
    const Vector2 size = pictureSize * std::min(rect.width / pictureSize.x, rect.height / pictureSize.y);
    const Vector2 corner = rect.Min() + (rect.Size() - size) * HostRect().Pivot();
    return Rect::FromMinMax(corner, corner + size);
}

Routine Graphic::FadeTint(Color target, float durationS) {
    const Color start = _tint;
    for (float elapsedS = 0.0f; elapsedS < durationS; elapsedS += Time::UnscaledDeltaS()) {
        SetTint(Lerp(start, target, elapsedS / durationS));
        co_await Wait::NextFrame{};
    }
    // The loop ends once the time is up, usually without having reached the target, so the exact
    // value is set here.
    SetTint(target);
    _isFading = false;
}

}  // namespace Engine

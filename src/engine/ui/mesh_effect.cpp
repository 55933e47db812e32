/*
 * Marks the vertices of the graphic on the same object dirty when the effect is switched on or
 * off, if there is one.
 */
#include "engine/ui/mesh_effect.h"

namespace Engine {

Ref<Graphic> MeshEffect::GetGraphic() const {
    return HostRect().Parts().graphic;
}

void MeshEffect::OnEnable() {
    SetVerticesDirty();
}

void MeshEffect::OnDisable() {
    SetVerticesDirty();
}

void MeshEffect::SetVerticesDirty() {
    if (const Ref<Graphic> graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

}  // namespace Engine

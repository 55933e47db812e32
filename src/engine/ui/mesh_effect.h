#pragma once

#include "engine/ui/graphic.h"

namespace Engine {

/// While enabled, changes the mesh of the graphic on its object whenever that is built.
class MeshEffect : public UiComponent {
public:
    Ref<Graphic> GetGraphic() const;

    virtual void ModifyMesh(UiMesh& mesh) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    void SetVerticesDirty();
};

}  // namespace Engine

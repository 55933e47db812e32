#pragma once

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Overrides the tint, outline, rim light and opacity of a model's body. Without a model it does nothing.
class BattleUnitMaterialController {
public:
    BattleUnitMaterialController() = default;
    explicit BattleUnitMaterialController(const Ref<SceneObject>& root);

    void SetColor(Color color);
    void ResetColor();
    void SetOutlineColor(Color color);
    void ResetOutlineColor();
    void SetRimValues(float rimMin, float rimMax, Color rimColor);
    void ResetRimValues();
    void SetOpacity(float opacity);
    void ResetOpacity();
    void ResetMaterials();
    /// Resets the materials and lets go of the model.
    void Destroy();

private:
    Ref<SceneObject> _rootGo;
    // Entries of the model's property stack; 0 for none.
    int _colorStackId = 0;
    int _outlineColorStackId = 0;
    int _rimMinStackId = 0;
    int _rimMaxStackId = 0;
    int _rimColorStackId = 0;
    int _opacityStackId = 0;
};

}  // namespace Taviolo

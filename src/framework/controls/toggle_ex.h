#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Graphic;
class Toggle;
}  // namespace Engine

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {

class Label;

/// Makes the toggle on its object an on/off switch with localized labels.
class ToggleEx final : public Component {
public:
    void Initialize(bool isOn, Callback<void(bool)> toggleChanged, const Ref<LocalizationManager>& lm);
    void Shutdown();

    /// Without `broadcast`, the callback does not hear of the change.
    void SetToggleIsOn(bool isOn, bool broadcast);

    /// A switch that is made not interactable is also switched off.
    void SetToggleInteractable(bool interactable);

private:
    void OnEnable() override;
    void ToggleChanged(bool isOn);
    void ShowOffGraphic(bool instant);

    SERIALIZED_OPTIONAL(Ref<Graphic>, _offGraphic);
    SERIALIZED_OPTIONAL(Ref<Label>, _onLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _offLabel);

    Ref<Toggle> _toggle;
    Callback<void(bool)> _toggleChanged;
    Color _offGraphicOriginalColor;
};

}  // namespace Tessark::UI

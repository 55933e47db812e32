#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"
#include "tools/preview/vossel_actions.h"

namespace Engine {
class Toggle;
}

namespace Tessark {
class DispatchSystem;
}

namespace Tessark::Vossel {

/// A menu button of the menu bar: every change of its toggle asks its menu to flip.
class Vossel_MenuToggle final : public Component {
public:
    /// The toggle on the same object, unless the template names another.
    SERIALIZED_OPTIONAL(Ref<Toggle>, _menuToggle);
    SERIALIZED(DMenuToggleAction::MenuType, _menuType, DMenuToggleAction::MenuType::SettingsMenu);

private:
    void OnWake() override;
    void MenuToggled(bool isOn);

    Inject<DispatchSystem> _dispatchSystem{this};
};

}  // namespace Tessark::Vossel

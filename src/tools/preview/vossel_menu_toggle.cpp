/*
 * Turns each change of a menu bar toggle into an action that names the menu to flip, such as the
 * one SettingsView answers.
 */
#include "tools/preview/vossel_menu_toggle.h"

#include "engine/ui/toggle.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark::Vossel {

REGISTER_TYPE(Vossel_MenuToggle);

void Vossel_MenuToggle::OnWake() {
    if (!_menuToggle) {
        _menuToggle = GetComponent<Toggle>();
    }
    // With no toggle assigned or found, the button dispatches nothing.
    if (_menuToggle) {
        _menuToggle->ValueChanged.Add({this, &Vossel_MenuToggle::MenuToggled});
    }
}

void Vossel_MenuToggle::MenuToggled(bool isOn) {
    _dispatchSystem->Dispatch(DMenuToggleAction{.ToggledMenu = _menuType, .ToggledOn = isOn});
}

}  // namespace Tessark::Vossel

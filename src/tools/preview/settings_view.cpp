/*
 * Connects the settings panel to the dispatch system: a click on its button goes out as a reload
 * command, and a toggle of its menu comes in and flips the panel's visibility.
 */
#include "tools/preview/settings_view.h"

namespace Tessark::Vossel {

class Vossel_SettingsViewComponent final : public UI::ViewComponent<SettingsView> {};
REGISTER_TYPE(Vossel_SettingsViewComponent);

void SettingsView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    Fields().ReloadAssetsButton()->Clicked.Add({this, &SettingsView::ReloadAssetsClicked});
    _dispatchSystem->Register(this);
}

// Undoes the loading steps in reverse order, before the base class shuts the view down.
void SettingsView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().ReloadAssetsButton()->Clicked.Clear();
    AView::ViewShuttingDown();
}

void SettingsView::ReloadAssetsClicked() {
    _dispatchSystem->Dispatch(DVosselAction{.ActionType = DVosselAction::Type::ReloadAssets});
}

void SettingsView::HandleDispatchAction(DMenuToggleAction action) {
    if (action.ToggledMenu == DMenuToggleAction::MenuType::SettingsMenu) {
        Show(!GetSceneObject()->IsActiveSelf());
    }
}

}  // namespace Tessark::Vossel

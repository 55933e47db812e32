/*
 * Prepares the menu bar once its asset is loaded and turns a click on the search button into an
 * action, which the search controller answers by opening its panel.
 */
#include "tools/preview/menu_bar_view.h"

#include "engine/di/container.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark::Vossel {

class Vossel_MenuBarViewComponent final : public UI::ViewComponent<MenuBarView> {};
REGISTER_TYPE(Vossel_MenuBarViewComponent);

void MenuBarView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // The menu toggles of the template take their dispatch system from the view's container.
    for (const Ref<Component>& component :
         GetSceneObject()->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        // Inactive objects are included, so a toggle that starts hidden also has its dispatch
        // system by the time it is shown.
        Scope().InjectInto(*component);
    }
    Fields().SearchButton->Clicked.Add({this, &MenuBarView::ShowSearch});
}

void MenuBarView::ViewShuttingDown() {
    AStandardView::ViewShuttingDown();
    Fields().SearchButton->Clicked.Clear();
}

void MenuBarView::ShowSearch() {
    _dispatchSystem->Dispatch(DShowSearchAction{});
}

}  // namespace Tessark::Vossel

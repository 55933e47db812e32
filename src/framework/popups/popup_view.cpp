/*
 * Turns clicks on a popup's close buttons into a dispatched close action, from asset load until
 * shutdown.
 */
#include "framework/popups/popup_view.h"

namespace Tessark::UI {

void APopupView::ClosePopupView() {
    _dispatchSystem->Dispatch(DPopupViewAction{DPopupViewAction::Type::Close, this});
}

void APopupView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    for (const Ref<Button>& button : Fields().CloseHandlers) {
        button->Clicked.Add({this, &APopupView::ClosePopupView});
    }
}

void APopupView::ViewShuttingDown() {
    // Unhooks before the base class shuts down, the reverse of the order on load.
    for (const Ref<Button>& button : Fields().CloseHandlers) {
        button->Clicked.Clear();
    }
    AView::ViewShuttingDown();
}

}  // namespace Tessark::UI

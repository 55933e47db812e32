/*
 * Reports the player's choice as a Go or Cancel action and leaves what follows to the handler.
 */
#include "app/app_rating/app_rating_view.h"

#include "app/services/app_rating_controller.h"

namespace Taviolo {

REGISTER_VIEW(AppRatingView);

void AppRatingView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    using enum DAppRatingViewAction::Type;
    Fields().GoButton->Clicked.Add({this, [this] { _dispatchSystem->Dispatch(DAppRatingViewAction{Go}); }});
    Fields().CancelButton->Clicked.Add({this, [this] { ClosePopupView(); }});
}

// The base version is not called, so a request to close only sends Cancel.
void AppRatingView::ClosePopupView() {
    _dispatchSystem->Dispatch(DAppRatingViewAction{DAppRatingViewAction::Type::Cancel});
}

}  // namespace Taviolo

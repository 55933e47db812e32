/*
 * Turns a click on the attribution button into a dispatched action and writes the text it is given
 * to the label; it opens no link itself.
 */
#include "app/about/about_game_view.h"

#include "app/model/settings_actions.h"

namespace Taviolo {

REGISTER_VIEW(AboutGameView);

void AboutGameView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().AttributionButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DAboutGameViewAction{DAboutGameViewAction::Type::AttributionClicked});
         }});
}

void AboutGameView::SetAttribution(std::string_view url) {
    Fields().AttributionLabel->SetText(url);
}

}  // namespace Taviolo

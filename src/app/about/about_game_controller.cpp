/*
 * Shows a popup with an attribution address read from the game's constants, and opens that address
 * outside when the view reports an action.
 */
#include "app/about/about_game_controller.h"

#include "app/about/about_game_view.h"
#include "app/kit/outside_links.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(AboutGameController);

void AboutGameController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<AboutGameView>({this, [this, completed](const Ref<AboutGameView>& view) {
                                 view->SetAttribution(AttributionUrl());
                                 // Completion is reported only from here, once the view is loaded
                                 // and has its attribution.
                                 completed();
                             }});
}

std::string AboutGameController::AttributionUrl() const {
    return std::string(Gamedata::Str(Gamedata::OrEmpty(_gamedataDC->GetConstants()).AttributionUrl()));
}

// The action's value is not looked at.
void AboutGameController::HandleDispatchAction(DAboutGameViewAction action) {
    _outsideLinks->Open(AttributionUrl());
}

}  // namespace Taviolo

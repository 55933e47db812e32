/*
 * Swaps the Battle button for a busy one when the battle cannot be joined. The busy button starts
 * hidden once the asset has loaded, SetExpBattleData then activates exactly one of the two, and a
 * tap on the busy one only dispatches an action.
 */
#include "events/expedition/squad/exp_squad_select_view.h"

#include "framework/controls/cost_button.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

REGISTER_VIEW(ExpSquadSelectView);

void ExpSquadSelectView::ViewAssetLoaded() {
    SquadSelectView::ViewAssetLoaded();
    Fields().BattleBusyButton->Clicked.Add({this, &ExpSquadSelectView::BattleButtonClickedWhenActive});
    Fields().BattleBusyButton->GetSceneObject()->SetActive(false);
}

void ExpSquadSelectView::ViewShuttingDown() {
    Fields().BattleBusyButton->Clicked.Clear();
    SquadSelectView::ViewShuttingDown();
}

void ExpSquadSelectView::SetExpBattleData(bool availableToJoin) {
    // Has a value only after the first call, so a reader of AvailableToJoin can tell "not known
    // yet" from "not joinable".
    _availableToJoin = availableToJoin;
    Fields().BattleButton->GetSceneObject()->SetActive(availableToJoin);
    Fields().BattleBusyButton->GetSceneObject()->SetActive(!availableToJoin);
}

void ExpSquadSelectView::BattleButtonClickedWhenActive() {
    _dispatchSystem->Dispatch(DExpSquadSelectViewAction{DExpSquadSelectViewAction::Type::BattleIsActive});
}

}  // namespace Taviolo

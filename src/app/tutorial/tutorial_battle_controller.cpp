/*
 * On CaseOpeningCompleted, sets the flag that lets the battle tick, then deals the cards.
 */
#include "app/tutorial/tutorial_battle_controller.h"

namespace Taviolo {

void TutorialBattleController::HandleDispatchAction(DTitleViewAction action) {
    if (action.ActionType == DTitleViewAction::Type::CaseOpeningCompleted) {
        _titleWasDismissed = true;
        _showCards();
    }
}

}  // namespace Taviolo

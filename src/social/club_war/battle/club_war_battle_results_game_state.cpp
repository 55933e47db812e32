/*
 * Hands its transition context to a new `ClubWarBattleResultsController` on entering, which loads
 * the view and handles its buttons.
 */
#include "social/club_war/battle/club_war_battle_results_game_state.h"

#include "social/club_war/battle/club_war_battle_results_controller.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarBattleResultsGameState);

void ClubWarBattleResultsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ClubWarBattleResultsController>(context);
}

}  // namespace Taviolo

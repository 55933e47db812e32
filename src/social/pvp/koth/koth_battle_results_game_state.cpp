/*
 * Entering passes the context on unread to the results controller, which checks its type and does
 * the rest.
 */
#include "social/pvp/koth/koth_battle_results_game_state.h"

#include "social/pvp/koth/koth_battle_results_controller.h"

namespace Taviolo {

REGISTER_TYPE(KothBattleResultsGameState);

void KothBattleResultsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<KothBattleResultsController>(context);
}

}  // namespace Taviolo

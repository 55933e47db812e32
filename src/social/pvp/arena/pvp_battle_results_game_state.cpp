/*
 * Registers the ranked results state, which on entering creates a PvpBattleResultsController and
 * hands it the transition context.
 */
#include "social/pvp/arena/pvp_battle_results_game_state.h"

#include "social/pvp/arena/pvp_battle_results_controller.h"

namespace Taviolo {

REGISTER_TYPE(PvpBattleResultsGameState);

void PvpBattleResultsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<PvpBattleResultsController>(context);
}

}  // namespace Taviolo

/*
 * Hands the context of the battle just finished to a newly created results controller on each
 * entry.
 */
#include "battle/results/battle_results_game_state.h"

#include "battle/results/battle_results_controller.h"

namespace Taviolo {

REGISTER_TYPE(BattleResultsGameState);

void BattleResultsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<BattleResultsController>(context);
}

}  // namespace Taviolo

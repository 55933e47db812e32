/*
 * Passes the transition context on as it is; the controller casts it and reports a wrong type.
 */
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"

#include "social/pvp/friendly/social_pvp_battle_results_controller.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpBattleResultsGameState);

void SocialPvpBattleResultsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<SocialPvpBattleResultsController>(context);
}

}  // namespace Taviolo

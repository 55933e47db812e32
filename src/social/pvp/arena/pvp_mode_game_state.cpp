/*
 * Registers the arena hub's state, which on entering creates a PvpModeController with the given
 * context.
 */
#include "social/pvp/arena/pvp_mode_game_state.h"

#include "social/pvp/arena/pvp_mode_controller.h"

namespace Taviolo {

REGISTER_TYPE(PvpModeGameState);

void PvpModeGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<PvpModeController>(context);
}

}  // namespace Taviolo

/*
 * Starts the reveal by creating its controller, which receives the transition context with the
 * grant to show.
 */
#include "store/pack_opening/pack_opening_game_state.h"

#include "store/pack_opening/pack_opening_controller.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningGameState);

void PackOpeningGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<PackOpeningController>(context);
}

}  // namespace Taviolo

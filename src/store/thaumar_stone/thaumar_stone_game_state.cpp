/*
 * Registers the state and its scene by type, and on entry creates the screen's controller from the
 * transition context it was given.
 */
#include "store/thaumar_stone/thaumar_stone_game_state.h"

#include "store/thaumar_stone/thaumar_stone_controller.h"
#include "store/thaumar_stone/thaumar_stone_scene.h"

namespace Taviolo {

REGISTER_TYPE(ThaumarStoneGameState);
REGISTER_TYPE(ThaumarStoneScene);

void ThaumarStoneGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ThaumarStoneController>(context);
}

}  // namespace Taviolo

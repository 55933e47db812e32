/*
 * Entering this state creates and registers a KothLobbyController with the transition context, and
 * does nothing else.
 */
#include "social/pvp/koth/koth_lobby_game_state.h"

#include "social/pvp/koth/koth_lobby_controller.h"

namespace Taviolo {

REGISTER_TYPE(KothLobbyGameState);

void KothLobbyGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<KothLobbyController>(context);
}

}  // namespace Taviolo

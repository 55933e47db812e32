/*
 * Opens the friendly mode screen by creating its controller on entry and handing it the transition
 * context.
 */
#include "social/pvp/friendly/social_pvp_mode_game_state.h"

#include "social/pvp/friendly/social_pvp_mode_controller.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpModeGameState);

void SocialPvpModeGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<SocialPvpModeController>(context);
}

}  // namespace Taviolo

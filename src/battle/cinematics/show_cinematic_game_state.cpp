/*
 * Turns a raid reward into what the controller needs, and starts that controller on entering. The
 * reward's paths are taken over unchecked, since the controller itself deals with empty ones.
 */
#include "battle/cinematics/show_cinematic_game_state.h"

#include "battle/cinematics/show_cinematic_controller.h"

namespace Taviolo {

REGISTER_TYPE(ShowCinematicGameState);

ShowCinematicGameState::TransitionContext::TransitionContext(const Serverproto::PendingRaidReward& reward,
                                                             LocalizationManager& lm,
                                                             DGameStateEnvelope nextState)
    : EnvironmentPath(reward.cinematic_environment()),
      CinematicPath(reward.cinematic_asset()),
      NextState(std::move(nextState)),
      Heading(lm.Localize("RAID_COMPLETE") + lm.Localize("CLOCK_SEPARATOR") + ' ' +
              lm.Localize(reward.raid_title_key())) {}

void ShowCinematicGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ShowCinematicController>(context);
}

}  // namespace Taviolo

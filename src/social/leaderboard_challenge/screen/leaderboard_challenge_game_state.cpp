/*
 * Starts the challenge screen on entry by creating its controller and handing it the transition
 * context, definition and status included.
 */
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"

#include "social/leaderboard_challenge/screen/leaderboard_challenge_controller.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengeGameState);

void LeaderboardChallengeGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<LeaderboardChallengeController>(context);
}

}  // namespace Taviolo

#pragma once

#include "social/friends/screen/friend_list_item.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/rewards/pvp_results_controller.h"

namespace Taviolo {

class SocialPvpChallengeController;

/// Shows a friendly battle's results: a pending season pass level-up first, then both players and the
/// result view. Continue goes back to the friendly challenges; Challenge Again sends the same friend a new
/// challenge.
class SocialPvpBattleResultsController final : public APvpResultsController,
                                               public Handles<DSocialPvpAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DSocialPvpAction action) override;

    void LoadResultView(Action loaded);

    Ref<SocialPvpBattleResultsGameState::TransitionContext> _context;
    Ref<SocialPvpChallengeController> _socialPvpChallengeController;
};

}  // namespace Taviolo

#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "player/model/item_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

namespace Tessark {
class UiInputReactController;
}

namespace Taviolo {

class LeaderboardChallengeDomainController;
class PlayerDomainController;

/// The flow of a challenge's screen: which tabs it has, what each loads, and where its rows, rewards and
/// buttons lead.
class LeaderboardChallengeController final
    : public AFeatureController,
      public Handles<DLeaderboardChallengeSelectTabAction, DLeaderboardChallengeViewAction,
                     DLeaderboardChallengeShowTargetAction, DKothRankRewardSelectedAction,
                     DInventoryItemListItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DLeaderboardChallengeSelectTabAction action) override;
    void HandleDispatchAction(DLeaderboardChallengeViewAction action) override;
    void HandleDispatchAction(DLeaderboardChallengeShowTargetAction action) override;
    void HandleDispatchAction(DKothRankRewardSelectedAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    /// The tab's scoring info in the status, or null.
    const Serverproto::LeaderboardChallengeScoringInfo* ScoringInfo(LeaderboardChallengeTab tab) const;
    const LeaderboardChallengeUtils::RewardBands& Bands(LeaderboardChallengeTab tab) const;
    void LoadLeaderboard(LeaderboardChallengeTab tab);

    Ref<LeaderboardChallengeView> _view;
    /// Holds the player's taps while a tab's board loads, whatever opens meanwhile.
    ScrimHold _loadScrim;
    Ref<LeaderboardChallengeGameState::LeaderboardChallengeTransitionContext> _context;
    Inject<UiInputReactController> _inputReactController{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardDC{this};
    Inject<PlayerDomainController> _playerDC{this};
};

}  // namespace Taviolo

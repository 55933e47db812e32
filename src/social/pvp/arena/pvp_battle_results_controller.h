#pragma once

#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/model/pvp_actions.h"
#include "social/pvp/rewards/pvp_results_controller.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class GamedataDomainController;
class PvpBattleResultsRankView;

/// Shows a ranked battle's results in their order: a pending season pass level-up first, then the league
/// change if there was one, then the result view with its score; Continue goes back to squad select.
class PvpBattleResultsController final : public APvpResultsController,
                                         public Handles<DPvpBattleResultsRankViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;

    void GetPvpRankRewardPreview(Action finished);

protected:
    /// The league change when there was one, else the result view with its score counting.
    void ShowResults() override;

private:
    void HandleDispatchAction(DPvpBattleResultsRankViewAction action) override;

    void LoadResultView(Action loaded);
    bool LeagueChanged() const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};

    Ref<PvpBattleResultsGameState::TransitionContext> _context;
    Ref<PvpBattleResultsRankView> _rankView;
    Message<Serverproto::PvpRankRewardPreviewResponse> _rankRewardPreview;
};

}  // namespace Taviolo

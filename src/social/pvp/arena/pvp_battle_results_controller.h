#pragma once

#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/model/pvp_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class APvpBattleResultsView;
class DailyPvpRewardHelper;
class GamedataDomainController;
class PlayerDomainController;
class PvpBattleResultsRankView;

/// Shows a ranked battle's results in their order: a pending season pass level-up first, then the league
/// change if there was one, then the result view with its score; Continue goes back to squad select.
class PvpBattleResultsController final
    : public AFeatureController,
      public Handles<DPvpBattleResultsRankViewAction, DPvpBattleResultViewAction, DPopupControllerAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    void ShowResults();
    void GetPvpRankRewardPreview(Action finished);

private:
    void HandleDispatchAction(DPvpBattleResultsRankViewAction action) override;
    void HandleDispatchAction(DPvpBattleResultViewAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;

    void LoadResultView(Action loaded);
    bool LeagueChanged() const;

    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};

    Ref<PvpBattleResultsGameState::TransitionContext> _context;
    Ref<PvpBattleResultsRankView> _rankView;
    Ref<APvpBattleResultsView> _resultView;
    Message<Serverproto::PvpRankRewardPreviewResponse> _rankRewardPreview;
    bool _showsLevelUp = false;
};

}  // namespace Taviolo

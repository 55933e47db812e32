#pragma once

#include "events/arena/model/lta_actions.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

class DailyPvpRewardHelper;
class EventDomainController;
class LeaderboardChallengeDomainController;
class LtaPvpBattleResultsView;
class PlayerDomainController;
class PvpBattleResultsRankView;

/// The results of an arena battle: the outcome over the backdrop, a season pass level-up first when the
/// battle brought one, and the way back into the arena.
class LtaPvpBattleResultsController final
    : public AFeatureController,
      public Handles<DLtaPvpBattleResultsViewAction, DPopupControllerAction,
                     DLtaLeaderboardProgressWidgetAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override { return _context; }

private:
    void HandleDispatchAction(DLtaPvpBattleResultsViewAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) override;

    void ShowResults();
    void EnterMilestones(uint64_t tableId);
    Ref<WidgetDependencyContainer> Dependencies();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<LeaderboardChallengeDomainController> _leaderBoardChallengeDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<LocalizationManager> _lm{this};
    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Ref<LtaPvpBattleResultsGameState::TransitionContext> _context;
    /// This screen shows no league change.
    Ref<PvpBattleResultsRankView> _rankView;
    Ref<LtaPvpBattleResultsView> _resultsView;
    bool _showsLevelUp = false;
};

}  // namespace Taviolo

#pragma once

#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "social/friends/screen/friend_list_item.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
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
class SocialPvpChallengeController;

/// Shows a friendly battle's results: a pending season pass level-up first, then both players and the
/// result view. Continue goes back to the friendly challenges; Challenge Again sends the same friend a new
/// challenge.
class SocialPvpBattleResultsController final
    : public AFeatureController,
      public Handles<DPvpBattleResultViewAction, DPopupControllerAction, DSocialPvpAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DPvpBattleResultViewAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DSocialPvpAction action) override;

    void LoadResultView(Action loaded);
    void ShowResultView();

    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Ref<SocialPvpBattleResultsGameState::TransitionContext> _context;
    Ref<APvpBattleResultsView> _resultView;
    Ref<SocialPvpChallengeController> _socialPvpChallengeController;
    bool _showsLevelUp = false;
};

}  // namespace Taviolo

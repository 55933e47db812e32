#pragma once

#include "framework/popups/popup_controller.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"

namespace Serverproto {
class LeaderboardService;
}

namespace Taviolo {

class GamedataDomainController;
class KothLeaderboardView;
class PlayerDomainController;

/// The hill's ladder: one list, the player's row marked and scrolled to, the countdown to the day's payout,
/// and a tapped row's profile.
class KothLeaderboardController final : public APopupController,
                                        public Handles<DPlayerListItemClickedAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;

    void GetLeaderboard();

private:
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;

    void ShowLeaderboard(const Message<Serverproto::PlayerLeaderboardResponse>& reply);

    /// Only the first list of the app's run scrolls to the player with an animation.
    static inline AppStatic<bool> s_hasAutoScrolledThisSession;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::LeaderboardService> _leaderboardService{this};
    Ref<KothLeaderboardView> _view;
};

}  // namespace Taviolo

#pragma once

#include "framework/popups/popup_controller.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"

namespace Serverproto {
class LeaderboardService;
class PlayerService;
}  // namespace Serverproto

namespace Taviolo {

class PlayerDomainController;
class PvpLeaderboardPopupView;

/// A tap on the arena leaderboard's tabs.
struct DPvpLeaderboardPopupViewAction {
    enum class Type { GlobalClicked = 0, LocalClicked = 1 };

    Type ActionType{};
};

/// The arena's leaderboard, global or local: one list per request, the player's row marked and scrolled to,
/// the countdown to the week's payout, and a tapped row's profile.
class PvpLeaderboardPopupController final
    : public APopupController,
      public Handles<DPvpLeaderboardPopupViewAction, DPlayerListItemClickedAction> {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(Serverproto::PlayerLeaderboardType leaderboardType)
            : LeaderboardType(leaderboardType) {}

        Serverproto::PlayerLeaderboardType LeaderboardType;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    /// The last list shown, so that a popup restored from history opens it again.
    Ref<ITransitionContext> GetCurrentContext() override;

    void GetLeaderboard(Serverproto::PlayerLeaderboardType type);

private:
    void HandleDispatchAction(DPvpLeaderboardPopupViewAction action) override;
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;

    void ShowLeaderboard(Serverproto::PlayerLeaderboardType type,
                         const Message<Serverproto::PlayerLeaderboardResponse>& reply);
    /// The arena's own next weekly payout, as its weekly rewards show it.
    void ShowNextPayout();

    /// Only the first list of the app's run scrolls to the player with an animation.
    static inline AppStatic<bool> s_hasAutoScrolledThisSession;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::LeaderboardService> _leaderboardService{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Ref<PvpLeaderboardPopupView> _leaderboardView;
    Ref<Context> _context;
    Serverproto::PlayerLeaderboardType _lastLeaderboardType = Serverproto::PLAYER_LEADERBOARD_TYPE_INVALID;
};

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"
#include "framework/rpc/latest_choice.h"
#include "framework/rpc/rpc_callbacks.h"
#include "proto/serverproto.h"
#include "social/club/leaderboards/club_leaderboard_actions.h"

namespace Serverproto {
class ClubService;
class LeaderboardService;
class RaidService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubLeaderboardView;
class GamedataDomainController;
class PlayerDomainController;
class RaidDomainController;

/// The club leaderboards: raid points over all raids or in one, worldwide or in the player's region, and the
/// club dungeon's progress of clubs or of the player's club mates. A row shows its club's or player's
/// details. An answer for a board or a row that the player has left since lands nowhere.
class ClubLeaderboardController final
    : public APopupController,
      public Handles<DClubLeaderboardViewAction, DCLubLeaderboardTabAction, DClubLeaderboardListItemAction,
                     DClubLeaderboardViewMyClubAction> {
public:
    /// The board shown; tabs change it in place.
    struct Context : ITransitionContext {
        Context(ClubLeaderboardType type, uint64_t contextId)
            : LeaderboardType(type), LeaderboardContextId(contextId) {}

        ClubLeaderboardType LeaderboardType;
        /// The raid definition's id for the two boards of one raid, else 0.
        uint64_t LeaderboardContextId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DClubLeaderboardViewAction action) override;
    void HandleDispatchAction(DCLubLeaderboardTabAction action) override;
    void HandleDispatchAction(DClubLeaderboardListItemAction action) override;
    void HandleDispatchAction(DClubLeaderboardViewMyClubAction action) override;

    void AdjustContextToRaids();
    void LoadLeaderboardView(Action finished);
    void FetchLeaderboard(Action finished);
    void FetchRaidLeaderboard(uint64_t raidId, bool regional, Action finished);
    void FetchClubDungeonLeaderboard(Action finished);
    void FetchClubDungeonMembersLeaderboard(Action finished);
    /// The answers to a board's request: the board's loading scrim stands until the answer, which `shown`
    /// puts on the board; a failure is logged in that format and said on the board. The answer for a board
    /// that another tab has replaced since shows nothing and leaves the scrim to the newer board's answer;
    /// `finished` runs either way.
    template <class Reply>
    RpcCallbacks<Reply> ShowTheBoard(Callback<void(const Message<Reply>&)> shown, const char* failureFormat,
                                     Action finished);
    void LoadClubDetails(const std::string& clubId, uint64_t score, int32_t rank);

    Inject<RaidDomainController> _raidDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::RaidService> _raidService{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<Serverproto::LeaderboardService> _leaderboardService{this};
    Ref<ClubLeaderboardView> _view;
    Ref<Context> _context;
    /// The board on show, which the tabs choose.
    LatestChoice _boardChoice;
    /// The club whose details show, which a row, "my club" or a new board chooses.
    LatestChoice _clubChoice;
};

}  // namespace Taviolo

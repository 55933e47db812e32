#pragma once

#include <vector>

#include "events/arena/model/lta_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "social/pvp/arena/pvp_mode_game_state.h"
#include "social/pvp/model/pvp_actions.h"

namespace Serverproto {
class LeaderboardChallengeService;
class LtaService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DailyPvpRewardHelper;
class EventDomainController;
class FeatureLockController;
class LeaderboardChallengeDomainController;
class LtaPhaseController;
class PassportSeasonUtility;
class PvpModeView;
struct DLtaPhaseElapsedAction;

/// The arena hub's flow: it fetches the limited-time arenas when the player may play them, lists them after
/// the ranked arena, and leads into the mode that was tapped.
class PvpModeController final
    : public AFeatureController,
      public Handles<DPvpModeViewAction, DLtaLeaderboardProgressWidgetAction, DLtaPhaseElapsedAction> {
public:
    using Arenas = std::vector<Message<Serverproto::LimitedTimeArena>>;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    void EnterPvpArena();
    void EnterLta(const Message<Serverproto::LimitedTimeArena>& arena);
    /// Fetches the arenas, refills the three lists, and fetches the leaderboard challenges that some arena
    /// misses.
    void GetLimitedTimeArenaData(Action finished);
    /// Whether each arena's leaderboard challenge is known, by definition and start time.
    bool GetAreAllLeaderboardsAvailable(const Arenas& arenas) const;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPvpModeViewAction action) override;
    void HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;

    void RefillArenaLists(Action finished);
    void ShowData();

    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<Serverproto::LtaService> _ltaService{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<Serverproto::LeaderboardChallengeService> _leaderboardChallengeService{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDc{this};
    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Ref<PvpModeView> _view;
    /// Holds the player's taps while the arena is read again at the end of a phase.
    ScrimHold _phaseScrim;
    Ref<PvpModeGameState::TransitionContext> _context;
    Arenas _activeArenas;
    Arenas _celebrationArenas;
    Arenas _previewArenas;
    Ref<LtaPhaseController> _ltaPhaseController;
};

}  // namespace Taviolo

#pragma once

#include <string>
#include <vector>

#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/arena/model/lta_actions.h"
#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "gamedata/tables.h"

namespace Serverproto {
class LtaService;
}  // namespace Serverproto

namespace Tessark {
class GameStateMachineNavigationTracker;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class DailyPvpRewardHelper;
class EventDomainController;
class GamedataDomainController;
class InventoryUtility;
class LeaderboardChallengeDomainController;
class LtaCelebrateEventView;
class LtaPhaseController;
class LtaSquadSelectScene;
class PlayerDomainController;
class UnansweredCallGuard;
struct DLtaPhaseElapsedAction;

/// The screen of an arena that has ended: the chests of what the player won, opened one by one, or the
/// arena's podium. After a battle that reached the top it opens on the podium first. It goes home when the
/// celebration ends.
class LtaCelebrateEventController final
    : public AFeatureController,
      public Handles<DLtaCelebrateEventViewAction, DLtaPvpLobbyViewAction, DLtaFooterViewAction,
                     DLtaLeaderboardProgressWidgetAction, DLtaPhaseElapsedAction> {
public:
    static constexpr const char* SCENE_NAME = "env_limited_time_arena/limited_pvp_bg";

    void Initialize(const Ref<GameStateTransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    void ShowPvpChests(const Message<Serverproto::LimitedTimeArenaStatus>& status);
    void ShowPvpRankings(const Message<Serverproto::LimitedTimeArenaStatus>& status,
                         Action showRankingsFinished);
    void ShowHud();
    void TellRefused(int64_t code, const std::string& fallbackLocKey);
    void SendClaimRewardTelemetry(const Serverproto::LimitedTimeArena& arena,
                                  const Serverproto::LimitedTimeArenaPendingReward& pendingReward,
                                  const Serverproto::LimitedTimeArenaClaimRewardResponse& reply);

protected:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    Ref<GameStateTransitionContext> CreateContext() override { return _context; }
    void RestorePopupHistory(const Ref<GameStateTransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DLtaCelebrateEventViewAction action) override;
    void HandleDispatchAction(DLtaPvpLobbyViewAction action) override;
    void HandleDispatchAction(DLtaFooterViewAction action) override;
    void HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;

    void Ready(const Action& completed);
    void ClaimReward(const Message<Serverproto::LimitedTimeArenaPendingReward>& pendingReward);
    void IncreaseRewards(const Message<Serverproto::LimitedTimeArenaIdentifier>& identifier);
    void OpenTabs(LtaTabCategory category, std::optional<LtaUnitsCategory> unitsCategory,
                  std::optional<LtaRankingsCategory> rankingsCategory);
    void OpenStore(const std::vector<uint64_t>& storeTabs);
    void GoHome();
    const Message<Serverproto::LimitedTimeArena>& Arena() const;

    Inject<GamedataDomainController> _gameDataDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<Serverproto::LtaService> _ltaService{this};
    Inject<LocalizationManager> _lm{this};
    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Inject<LeaderboardChallengeDomainController> _leaderBoardChallengeDc{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GameStateMachineNavigationTracker> _stateHistoryTracker{this};
    Ref<LtaCelebrateEventView> _view;
    Ref<LtaSquadSelectScene> _scene;
    Ref<LtaCelebrateEventGameState::Context> _context;
    Ref<UnansweredCallGuard> _guard;
    std::vector<const Gamedata::Unit*> _ltaWhiteListedUnitsDefs;
    std::vector<const Gamedata::Spell*> _ltaWhiteListedSpellDefs;
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
    Ref<LtaPhaseController> _ltaPhaseController;
    /// The ids of the rewards whose claim has not come back yet; each is claimed once at a time.
    std::vector<std::string> _claimsInFlight;
    /// Whether the raise of the rewards has not come back yet.
    bool _isRaising = false;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

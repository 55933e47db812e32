#pragma once

#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "events/expedition/floor_select/expedition_floor_select_actions.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/floor_select/expedition_floor_select_rules.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ClubService;
class ExpeditionService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
}  // namespace Tessark

namespace Tessark::Audio {
class AudioClipGroup;
}

namespace Taviolo {

class BattleStateTransitionController;
class ExpeditionDomainController;
class ExpeditionFloorSelectScene;
class ExpeditionFloorSelectView;
class ExpiredMilestoneUtil;
class GamedataDomainController;
class PlayerDomainController;
class SystemDialogManager;
struct DChatPreviewIconWidgetAction;
struct DMilestoneWidgetClickedAction;

/// The club expedition's own screen: the season's title, time left and the club's progress over a row of
/// floors to scroll along and enter. Until the club has set out, or until the player has watched the door
/// open after the difficulty was chosen, it shows the way to difficulty select instead. It sends the player
/// to waiting reward chests, unlocks new floors before their eyes, flies over the floors once a season and
/// reloads itself when the season ends.
class ExpeditionFloorSelectController final
    : public AFeatureController,
      public Handles<DExpeditionFloorSelectViewAction, DFloorIndexChangedAction,
                     DExpeditionFloorSelectedAction, DMilestoneWidgetClickedAction,
                     DChatPreviewIconWidgetAction> {
public:
    using UnlockTypes = ExpeditionFloorSelectRules::UnlockTypes;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    /// The context of the last status, so that history comes back with it.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DExpeditionFloorSelectViewAction action) override;
    void HandleDispatchAction(DFloorIndexChangedAction action) override;
    void HandleDispatchAction(DExpeditionFloorSelectedAction action) override;
    void HandleDispatchAction(DMilestoneWidgetClickedAction action) override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;

    void LoadStatus(Action finished);
    void LoadProgress(Action finished);
    void LoadLeaderboard(Action finished);
    void LoadClub(Action finished);
    void LoadView();
    void ViewLoaded(const Ref<ExpeditionFloorSelectView>& view);
    void ShowTopBar();
    void LoadScene(Action finished);
    void SceneLoaded(const Ref<ExpeditionFloorSelectScene>& scene, Action finished);
    void IntroDone();
    void DoorOpened();
    void OutroComplete();
    void RecordFloorUnlockSeen();
    void ShowPendingRewards();
    void FetchNextSeason();
    void PlayAmbience();
    void PlaySound(const Ref<Audio::AudioClipGroup>& clips);

    Inject<Serverproto::ExpeditionService> _expService{this};
    Inject<BattleStateTransitionController> _swipeTransitionController{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<ExpeditionDomainController> _expDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};

    Ref<ExpeditionFloorSelectGameState::Context> _context;
    Ref<GameStateTransitionContext> _entryContext;
    Ref<ExpeditionFloorSelectView> _view;
    Ref<ExpeditionFloorSelectScene> _scene;
    Ref<ExpiredMilestoneUtil> _milestoneUtil;
    std::optional<std::vector<Message<Serverproto::PlayerLeaderboardEntry>>> _leaderboard;
    std::optional<DateTime> _endTime;
    /// When the next floor whose time has not yet come opens, as the floors stood when they were laid out.
    std::optional<DateTime> _nextFloorOpens;
    /// Whether the leaderboard step has ended: at the domain's first hand-over of a list.
    bool _leaderboardHandedOver = false;

    // Worked out once per scene loading.
    bool _outroSeen = false;
    int _previousHighestFloor = 0;
    int _highestAvailableFloor = 0;
    std::optional<int> _unlockingFloor;
    UnlockTypes _unlockType = UnlockTypes::None;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

#pragma once

#include <vector>

#include "events/arena/model/lta_actions.h"
#include "events/arena/preview/lta_preview_event_game_state.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/views/view.h"

namespace Serverproto {
class LtaService;
}  // namespace Serverproto

namespace Taviolo {

class GamedataDomainController;
class LeaderboardChallengeDomainController;
class LtaPhaseController;
class SquadSelectScene;
struct DLtaPhaseElapsedAction;

/// The preview's own view: empty, for the stage to show through under the tabbed popup.
class LtaPreviewEventView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {};
};

/// The screen of an arena still to come: its stage, with its units and rewards opened in preview, whose
/// footer counts down to the start. When the preview ends it enters what the arena shows next.
class LtaPreviewEventController final
    : public AFeatureController,
      public Handles<DLtaPreviewEventViewAction, DLtaFooterViewAction, DLtaPhaseElapsedAction,
                     DLtaLeaderboardProgressWidgetAction> {
public:
    static constexpr const char* SCENE_NAME = "env_limited_time_arena/limited_pvp_bg";

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    bool LeavingStateFromPhaseChange() const { return _leavingStateFromPhaseChange; }
    void AutoShowTabUiForPreviewMode(Action completed);

protected:
    Ref<GameStateTransitionContext> CreateContext() override { return _context; }
    void RestorePopupHistory(const Ref<GameStateTransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DLtaPreviewEventViewAction action) override;
    void HandleDispatchAction(DLtaFooterViewAction action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;
    void HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) override;

    void Ready();
    void EnterMilestones(uint64_t milestoneRewardsTableId);
    void OpenStore(const std::vector<uint64_t>& storeTabs);

    Inject<GamedataDomainController> _gameDataDc{this};
    Inject<LeaderboardChallengeDomainController> _leaderBoardChallengeDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::LtaService> _ltaService{this};
    Ref<LtaPreviewEventView> _view;
    Ref<SquadSelectScene> _scene;
    Ref<LtaPreviewEventGameState::Context> _context;
    Ref<LtaPhaseController> _ltaPhaseController;
    bool _leavingStateFromPhaseChange = false;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

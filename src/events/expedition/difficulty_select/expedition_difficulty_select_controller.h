#pragma once

#include <optional>

#include "engine/core/date_time.h"
#include "events/expedition/difficulty_select/expedition_difficulty_select_actions.h"
#include "events/expedition/difficulty_select/expedition_difficulty_select_game_state.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DialogManager;
class ExpeditionDifficultySelectView;
class PlayerDomainController;
class UnansweredCallGuard;

/// Lists the difficulties of the expedition; a leader or co-leader starts the run at one of them and goes on
/// to its floors. Should the run end meanwhile, the next one is fetched and its floors shown.
class ExpeditionDifficultySelectController final
    : public AFeatureController,
      public Handles<DExpeditionDifficultySelectViewAction, DExpeditionSelectDifficulty> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DExpeditionDifficultySelectViewAction action) override;
    void HandleDispatchAction(DExpeditionSelectDifficulty action) override;

    void AllLoaded();
    void FetchNextExpedition();
    /// After a start whose answer never came: the run as the server has it, whose floors show if it began.
    void ReadRunAgain(const Callback<void(bool)>& finished);
    void ShowFloors(const Message<Serverproto::ExpeditionStatus>& status);

    Inject<Serverproto::ExpeditionService> _expService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Ref<ExpeditionDifficultySelectGameState::Context> _context;
    Ref<ExpeditionDifficultySelectView> _view;
    std::optional<DateTime> _endTime;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

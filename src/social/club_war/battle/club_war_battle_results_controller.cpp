/*
 * Loads the view that fits the outcome, fills it from the transition context and then reports the
 * feature as ready. Afterwards it turns the view's button actions into navigation back through the
 * state history. The context is kept because the continue button's target is read from it long
 * after the view was filled.
 */
#include "social/club_war/battle/club_war_battle_results_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "home/activities/player_activity_game_state.h"
#include "social/club_war/battle/club_war_battle_results_view.h"
#include "social/club_war/map/club_war_game_state.h"
#include "store/model/store_actions.h"

namespace Taviolo {

class HomeGameState;
class InventoryGameState;

REGISTER_TYPE(ClubWarBattleResultsController);

void ClubWarBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<ClubWarBattleResultsGameState::TransitionContext>(context);
    // A context of another type fails the feature here, before a view is loaded.
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action loaded) {
                   // Takes the base view, so one callback serves both outcomes. The view is stored
                   // before `loaded` runs, since the executor's final callback reads it.
                   const auto keep = [this, loaded](const Ref<AClubWarBattleResultsView>& view) {
                       _resultsView = view;
                       loaded();
                   };
                   if (_context->Victory) {
                       LoadAndRegisterView<ClubWarBattleResultsVictoryView>({this, keep});
                   } else {
                       LoadAndRegisterView<ClubWarBattleResultsDefeatView>({this, keep});
                   }
               }});
    jobs->Execute({this, [this] {
                       // Initialization finishes even without a view; only the filling is skipped.
                       if (_resultsView) {
                           _resultsView->SetData(*_context);
                       }
                       FeatureInitializeFinish(_context);
                   }});
}

void ClubWarBattleResultsController::Shutdown() {
    _dispatchSystem->Dispatch(DClearItemFindIdAction{});
    _resultsView = nullptr;
    AFeatureController::Shutdown();
}

void ClubWarBattleResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_resultsView) {
        _resultsView->TickUpdate();
    }
}

void ClubWarBattleResultsController::HandleDispatchAction(DClubWarBattleResultsViewAction action) {
    using Type = DClubWarBattleResultsViewAction::Type;
    switch (action.ActionType) {
        case Type::Continue:
            // A refused result may carry `ContinueToWar` as false, and then, as with no context,
            // the way leads home.
            if (_context && _context->ContinueToWar) {
                _stateHistoryTracker->NavigateBackTo<ClubWarGameState>();
            } else {
                _stateHistoryTracker->NavigateBackTo<HomeGameState>();
            }
            break;
        case Type::Inventory:
            _stateHistoryTracker->NavigateBackTo<InventoryGameState>();
            break;
        case Type::DailyActivities:
            _stateHistoryTracker->NavigateBackTo<PlayerActivityGameState>(
                New<PlayerActivityGameState::DailyContext>());
            break;
    }
}

}  // namespace Taviolo

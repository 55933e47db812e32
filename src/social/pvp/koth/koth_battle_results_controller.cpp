/*
 * Shows the outcome of a hill attack: the context's Victory flag picks the view, which is then
 * filled with the rank, the places gained and the localized end reason. Initialization is reported
 * as finished once the view is shown, or as failed when the context or view is missing. Afterwards
 * ticks are passed on to the view, and Continue returns to the lobby state.
 */
#include "social/pvp/koth/koth_battle_results_controller.h"

#include "app/services/localization_keys.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_victory_view.h"
#include "social/pvp/koth/koth_lobby_game_state.h"

namespace Taviolo {

REGISTER_TYPE(KothBattleResultsController);

void KothBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A context of another type gives null here and fails the feature before any view is
    // requested.
    const auto results = Cast<KothBattleResultsGameState::TransitionContext>(context);
    if (!results) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    const auto loaded = [this, results](const Ref<AKothBattleResultsView>& view) {
        if (!view) {
            FeatureInitializeFailed("Failed to load results view");
            return;
        }
        // Kept so that `TickUpdate` can drive the view; the victory view's climb runs entirely on
        // these ticks.
        _resultsView = view;
        const std::string_view reasonKey = LocalizationKeys::GetBattleEndReasonKey(results->Reason);
        // An end reason without a key gives an empty text and no lookup.
        const std::string endReason = reasonKey.empty() ? "" : _locManager->Localize(reasonKey);
        view->SetData(results->NewKothRank, results->RankDelta, endReason);
        view->Show(true);
        FeatureInitializeFinish(results);
        // Dispatched only after a defeat, once the results are on screen and initialization is
        // finished.
        if (!results->Victory) {
            _dispatchSystem->Dispatch(DKelvoSdkShowVgp{"koth_defeat", true});
        }
    };
    // Both views derive from the same base, so one callback serves either.
    if (results->Victory) {
        LoadAndRegisterView<KothBattleResultsVictoryView>({this, loaded}, false);
    } else {
        LoadAndRegisterView<KothBattleResultsDefeatView>({this, loaded}, false);
    }
}

void KothBattleResultsController::Shutdown() {
    AFeatureController::Shutdown();
    // Dropping the view makes any later tick skip it.
    _resultsView = nullptr;
}

void KothBattleResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_resultsView) {
        _resultsView->TickUpdate();
    }
}

void KothBattleResultsController::HandleDispatchAction(DKothBattleResultsViewAction action) {
    if (action.ActionType == DKothBattleResultsViewAction::Type::Continue) {
        _stateHistoryTracker->NavigateBackTo<KothLobbyGameState>();
    }
}

}  // namespace Taviolo

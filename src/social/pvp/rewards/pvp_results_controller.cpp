/*
 * Drives the shared course of a battle's results screen, from opening to leaving. `BeginOpening`
 * fixes the outcome and the state to return to, and gives the caller a list of jobs to extend. The
 * loaded result view then passes through `KeepResultView`, which fills it and keeps it for the
 * later calls. Two ways lead to `ShowResults`: `FinishOpening` when no level-up popup was asked
 * for, otherwise the dispatched close of that popup. The view's own action ends the screen by
 * changing the game state.
 */
#include "social/pvp/rewards/pvp_results_controller.h"

#include "app/services/localization_keys.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/widgets/pvp_battle_results_backdrop_view.h"
#include "social/pvp/widgets/pvp_battle_results_view.h"

namespace Taviolo {

class HomeGameState;

Ref<AsyncJobExecutor> APvpResultsController::BeginOpening(bool victory,
                                                          std::optional<DGameStateEnvelope> continueState) {
    _victory = victory;
    _continueState = std::move(continueState);
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();

    const auto jobs = New<AsyncJobExecutor>();
    const DPopupRequestAction levelUp{TypeOf<PassportSeasonLevelUpController>(),
                                      PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()};
    // A popup that is refused never closes, and the results would wait for it for ever.
    _showsLevelUp = _playerDc->PendingPassportSeasonLevelUp() &&
                    _popupControllerRegistry->CanShow(levelUp.PopupControllerType, false);
    if (_showsLevelUp) {
        // The popup request carries `opened` along, so this job is not finished by the dispatch
        // itself but when that callback is run.
        jobs->Add({this, [this, levelUp](Action opened) {
                       _dispatchSystem->Dispatch(
                           DPopupRequestAction{levelUp.PopupControllerType, levelUp.Context, opened});
                   }});
    }
    jobs->Add({this, [this](Action loaded) {
                   const auto show = [this, loaded](const Ref<PvpBattleResultsBackdropView>& backdrop) {
                       if (_victory) {
                           backdrop->ShowVictory();
                       } else {
                           backdrop->ShowDefeat();
                       }
                       loaded();
                   };
                   // `loaded` is called only from `show`, so the job ends after the backdrop has
                   // been told whether to show victory or defeat.
                   LoadAndRegisterView<PvpBattleResultsBackdropView>({this, show}, true);
               }});
    return jobs;
}

void APvpResultsController::FinishOpening() {
    // Reads the flag set in `BeginOpening`, so it must run after it. With a level-up requested
    // nothing happens here, and the popup's close action shows the results instead.
    if (!_showsLevelUp) {
        ShowResults();
    }
}

void APvpResultsController::KeepResultView(const Ref<APvpBattleResultsView>& view,
                                           const Callback<void(Ref<APvpBattleResultsView>)>& fill,
                                           const std::string& defeatPlacement, const Action& loaded) {
    _resultView = view;
    // The data and the daily reward widget are set before `loaded` reports the job done, so
    // whatever follows in the opening finds the view complete.
    fill(view);
    _dailyPvpRewardHelper->Initialize(view->DailyPvpRewardWidget());
    loaded();
    if (!_victory) {
        _dispatchSystem->Dispatch(DKelvoSdkShowVgp{defeatPlacement, true});
    }
}

std::string APvpResultsController::LocalizedEndReason(int reason) const {
    // An empty key marks a reason without a text of its own; it is answered with an empty string
    // and never looked up.
    const std::string_view reasonKey = LocalizationKeys::GetBattleEndReasonKey(reason);
    return reasonKey.empty() ? std::string{} : _locManager->Localize(reasonKey);
}

void APvpResultsController::ShowResults() {
    // Does nothing until `KeepResultView` has stored a view, and nothing again after `Shutdown`
    // has dropped it.
    if (_resultView) {
        _resultView->Show(true);
    }
}

void APvpResultsController::Shutdown() {
    // The helper exists only from `BeginOpening` on, so a shutdown or tick before that has to pass
    // over it.
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
    AFeatureController::Shutdown();
    _resultView = nullptr;
}

void APvpResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_resultView) {
        _resultView->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

void APvpResultsController::HandleDispatchAction(DPopupControllerAction action) {
    // Other popups' actions arrive here too, so only the close of the level-up popup counts. The
    // controller is checked for null before its type is read.
    if (action.Action == DPopupControllerAction::ActionType::Close && action.PopupController &&
        action.PopupController->GetType() == TypeOf<PassportSeasonLevelUpController>()) {
        ShowResults();
    }
}

void APvpResultsController::HandleDispatchAction(DPvpBattleResultViewAction) {
    // Without a state handed to `BeginOpening` there is nothing to go back to, and home is entered
    // instead.
    if (_continueState) {
        _stateHistoryTracker->NavigateBackTo(_continueState->StateType, _continueState->Context);
    } else {
        _gameStateMachine->EnterState<HomeGameState>();
    }
}

}  // namespace Taviolo

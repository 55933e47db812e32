#include "social/pvp/friendly/social_pvp_battle_results_controller.h"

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
#include "social/pvp/friendly/social_pvp_battle_results_view.h"
#include "social/pvp/services/social_pvp_challenge_controller.h"
#include "social/pvp/widgets/pvp_battle_results_backdrop_view.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpBattleResultsController);

class HomeGameState;

void SocialPvpBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<SocialPvpBattleResultsGameState::TransitionContext>(context);
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();

    const auto jobs = New<AsyncJobExecutor>();
    const DPopupRequestAction levelUp{TypeOf<PassportSeasonLevelUpController>(),
                                      PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()};
    // A popup that is refused never closes, and the results would wait for it for ever.
    _showsLevelUp = _playerDc->PendingPassportSeasonLevelUp() &&
                    _popupControllerRegistry->CanShow(levelUp.PopupControllerType, false);
    if (_showsLevelUp) {
        jobs->Add({this, [this, levelUp](Action opened) {
                       _dispatchSystem->Dispatch(
                           DPopupRequestAction{levelUp.PopupControllerType, levelUp.Context, opened});
                   }});
    }
    jobs->Add({this, [this](Action loaded) {
                   const auto show = [this, loaded](const Ref<PvpBattleResultsBackdropView>& backdrop) {
                       if (_context->Victory) {
                           backdrop->ShowVictory();
                       } else {
                           backdrop->ShowDefeat();
                       }
                       loaded();
                   };
                   LoadAndRegisterView<PvpBattleResultsBackdropView>({this, show}, true);
               }});
    jobs->Add({this, [this](Action loaded) {
                   const auto fill = [this, loaded](const Ref<SocialPvpBattleResultsView>& view) {
                       view->ShowPlayerProfiles(_context->OpponentPlayer, _context->Victory);
                       loaded();
                   };
                   LoadAndRegisterView<SocialPvpBattleResultsView>({this, fill}, true);
               }});
    jobs->Add({this, &SocialPvpBattleResultsController::LoadResultView});
    jobs->Execute({this, [this] {
                       if (!_showsLevelUp) {
                           ShowResultView();
                       }
                       _socialPvpChallengeController = Scope().Instantiate<SocialPvpChallengeController>();
                       _socialPvpChallengeController->Initialize();
                       FeatureInitializeFinish(_context);
                   }});
}

void SocialPvpBattleResultsController::LoadResultView(Action loaded) {
    const std::string_view reasonKey = LocalizationKeys::GetBattleEndReasonKey(_context->Reason);
    const std::string endReason = reasonKey.empty() ? "" : _locManager->Localize(reasonKey);
    const bool victory = _context->Victory;
    const auto fill = [this, loaded, endReason, victory](const Ref<APvpBattleResultsView>& view) {
        _resultView = view;
        view->SetData(_context->Rewards, _context->Stars, endReason, _context->PvpTakeoverResult);
        _dailyPvpRewardHelper->Initialize(view->DailyPvpRewardWidget());
        loaded();
        if (!victory) {
            _dispatchSystem->Dispatch(DKelvoSdkShowVgp{"social_pvp_defeat", true});
        }
    };
    if (victory) {
        LoadAndRegisterView<SocialPvpBattleResultsVictoryView>({this, fill}, false);
    } else {
        LoadAndRegisterView<SocialPvpBattleResultsDefeatView>({this, fill}, false);
    }
}

void SocialPvpBattleResultsController::ShowResultView() {
    if (_resultView) {
        _resultView->Show(true);
    }
}

void SocialPvpBattleResultsController::Shutdown() {
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
    if (_socialPvpChallengeController) {
        _socialPvpChallengeController->Shutdown();
        _socialPvpChallengeController = nullptr;
    }
    AFeatureController::Shutdown();
    _resultView = nullptr;
}

void SocialPvpBattleResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_resultView) {
        _resultView->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

void SocialPvpBattleResultsController::HandleDispatchAction(DPopupControllerAction action) {
    if (action.Action == DPopupControllerAction::ActionType::Close && action.PopupController &&
        action.PopupController->GetType() == TypeOf<PassportSeasonLevelUpController>()) {
        ShowResultView();
    }
}

void SocialPvpBattleResultsController::HandleDispatchAction(DPvpBattleResultViewAction) {
    if (const std::optional<DGameStateEnvelope>& state = _context->ContinueState) {
        _stateHistoryTracker->NavigateBackTo(state->StateType, state->Context);
    } else {
        _gameStateMachine->EnterState<HomeGameState>();
    }
}

void SocialPvpBattleResultsController::HandleDispatchAction(DSocialPvpAction action) {
    if (action.ActionType != DSocialPvpAction::Type::SendChallenge || !_socialPvpChallengeController ||
        !_context->OpponentPlayer || _context->OpponentPlayer->id().empty()) {
        return;
    }
    _socialPvpChallengeController->SendChallenge(_context->OpponentPlayer, nullptr, nullptr,
                                                 DSocialPvpBattleKelvoSdkLogs::Source::BATTLE_COMPLETED_VIEW,
                                                 {});
}

}  // namespace Taviolo

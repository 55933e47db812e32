#include "social/pvp/arena/pvp_battle_results_controller.h"

#include "app/services/localization_keys.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/widgets/pvp_battle_results_backdrop_view.h"
#include "social/pvp/widgets/pvp_battle_results_rank_view.h"
#include "social/pvp/widgets/pvp_battle_results_victory_view.h"

namespace Taviolo {

class HomeGameState;

void PvpBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<PvpBattleResultsGameState::TransitionContext>(context);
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
    if (LeagueChanged()) {
        jobs->Add({this, [this](Action loaded) {
                       const auto keep = [this, loaded](const Ref<PvpBattleResultsRankView>& view) {
                           _rankView = view;
                           loaded();
                       };
                       LoadAndRegisterView<PvpBattleResultsRankView>({this, keep}, false);
                   }});
    }
    jobs->Add({this, &PvpBattleResultsController::GetPvpRankRewardPreview});
    jobs->Add({this, &PvpBattleResultsController::LoadResultView});
    jobs->Execute({this, [this] {
                       if (!_showsLevelUp) {
                           ShowResults();
                       }
                       if (_rankRewardPreview && _resultView) {
                           _resultView->SetPvpSeasonData(*_rankRewardPreview);
                       }
                       FeatureInitializeFinish(_context);
                   }});
}

bool PvpBattleResultsController::LeagueChanged() const {
    const Gamedata::PvpRank* oldLeague = _gamedataDc->GetPvpRankFromScore(_context->OldPvpScore);
    const Gamedata::PvpRank* newLeague = _gamedataDc->GetPvpRankFromScore(_context->NewPvpScore);
    return oldLeague != nullptr && newLeague != nullptr && oldLeague->Id() != newLeague->Id();
}

void PvpBattleResultsController::GetPvpRankRewardPreview(Action finished) {
    const auto keep = [this](const Message<Serverproto::PvpRankRewardPreviewResponse>& reply) {
        _rankRewardPreview = reply;
    };
    const auto failed = [](int64_t) {
        Log::Error(LogCategory::Service, "Failed to get pvp rank reward previews");
    };
    _playerService->PvpRankRewardPreview(NewMessage<Serverproto::PvpRankRewardPreviewRequest>(),
                                         {.success = {this, keep},
                                          .failure = {this, failed},
                                          .done = finished,
                                          .silence = {this, &PvpBattleResultsController::IsShutdown}});
}

void PvpBattleResultsController::LoadResultView(Action loaded) {
    const std::string_view reasonKey = LocalizationKeys::GetBattleEndReasonKey(_context->Reason);
    const std::string endReason = reasonKey.empty() ? "" : _lm->Localize(reasonKey);
    const auto fill = [this, loaded, endReason](const Ref<APvpBattleResultsView>& view) {
        _resultView = view;
        view->SetData(_context->NewPvpScore, _context->Rewards, _context->Stars, endReason,
                      _context->PvpTakeoverResult);
        _dailyPvpRewardHelper->Initialize(view->DailyPvpRewardWidget());
        loaded();
        if (!_context->Victory) {
            _dispatchSystem->Dispatch(DKelvoSdkShowVgp{"pvp_defeat", true});
        }
    };
    if (_context->Victory) {
        LoadAndRegisterView<PvpBattleResultsVictoryView>({this, fill}, false);
    } else {
        LoadAndRegisterView<PvpBattleResultsDefeatView>({this, fill}, false);
    }
}

void PvpBattleResultsController::ShowResults() {
    if (!_resultView) {
        return;
    }
    if (!_rankView) {
        _resultView->TallyLabel(_context->OldPvpScore, _context->NewPvpScore);
        _resultView->Show(true);
        return;
    }
    _rankView->Show(true);
    _rankView->SetPvpScore(_context->OldPvpScore, _context->NewPvpScore);
}

void PvpBattleResultsController::Shutdown() {
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
    AFeatureController::Shutdown();
}

void PvpBattleResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_resultView) {
        _resultView->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

void PvpBattleResultsController::HandleDispatchAction(DPopupControllerAction action) {
    if (action.Action == DPopupControllerAction::ActionType::Close && action.PopupController &&
        action.PopupController->GetType() == TypeOf<PassportSeasonLevelUpController>()) {
        ShowResults();
    }
}

void PvpBattleResultsController::HandleDispatchAction(DPvpBattleResultsRankViewAction) {
    if (_rankView) {
        _rankView->Show(false);
    }
    if (_resultView) {
        _resultView->Show(true);
    }
}

void PvpBattleResultsController::HandleDispatchAction(DPvpBattleResultViewAction) {
    if (const std::optional<DGameStateEnvelope>& state = _context->ContinueState) {
        _stateHistoryTracker->NavigateBackTo(state->StateType, state->Context);
    } else {
        _gameStateMachine->EnterState<HomeGameState>();
    }
}

}  // namespace Taviolo

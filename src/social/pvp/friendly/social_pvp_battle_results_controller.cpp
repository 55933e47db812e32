/*
 * Opens the results of a friendly battle as a chain of jobs: the players' profiles first, then the
 * victory or defeat view. Once the jobs are done, it creates the challenge controller and reports
 * the feature as initialized. Both views are filled from _context, which Initialize sets before
 * any job is queued.
 */
#include "social/pvp/friendly/social_pvp_battle_results_controller.h"

#include "framework/jobs/job_executor.h"
#include "social/pvp/friendly/social_pvp_battle_results_view.h"
#include "social/pvp/services/social_pvp_challenge_controller.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpBattleResultsController);

void SocialPvpBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<SocialPvpBattleResultsGameState::TransitionContext>(context);
    // A wrong context stops here, before any job or challenge controller exists.
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    const auto jobs = BeginOpening(_context->Victory, _context->ContinueState);
    jobs->Add({this, [this](Action loaded) {
                   const auto fill = [this, loaded](const Ref<SocialPvpBattleResultsView>& view) {
                       view->ShowPlayerProfiles(_context->OpponentPlayer, _context->Victory);
                       // Signals the job as done only after the profiles are filled in.
                       loaded();
                   };
                   LoadAndRegisterView<SocialPvpBattleResultsView>({this, fill}, true);
               }});
    jobs->Add({this, &SocialPvpBattleResultsController::LoadResultView});
    jobs->Execute({this, [this] {
                       FinishOpening();
                       // Until this point the member is null, so a Challenge Again that comes
                       // while the views are still loading is ignored.
                       _socialPvpChallengeController = Scope().Instantiate<SocialPvpChallengeController>();
                       _socialPvpChallengeController->Initialize();
                       _socialPvpChallengeController->ReadLostStepsItself();
                       FeatureInitializeFinish(_context);
                   }});
}

void SocialPvpBattleResultsController::LoadResultView(Action loaded) {
    const std::string endReason = LocalizedEndReason(_context->Reason);
    // The end reason is captured by value, because the view may be filled after this method has
    // returned.
    const auto fill = [this, endReason](const Ref<APvpBattleResultsView>& view) {
        view->SetData(_context->Rewards, _context->Stars, endReason, _context->PvpTakeoverResult);
    };
    LoadVictoryOrDefeatView<SocialPvpBattleResultsVictoryView, SocialPvpBattleResultsDefeatView>(
        {this, fill}, "social_pvp_defeat", loaded);
}

void SocialPvpBattleResultsController::Shutdown() {
    // The controller is missing if opening failed or never finished. It is shut down before the
    // base class, whose scope it was created in.
    if (_socialPvpChallengeController) {
        _socialPvpChallengeController->Shutdown();
        _socialPvpChallengeController = nullptr;
    }
    APvpResultsController::Shutdown();
}

void SocialPvpBattleResultsController::HandleDispatchAction(DSocialPvpAction action) {
    // The controller is tested before _context is dereferenced, and it exists only once a valid
    // context was stored. An opponent without an id, such as the empty profile used when the match
    // reply was missing, cannot be challenged.
    if (action.ActionType != DSocialPvpAction::Type::SendChallenge || !_socialPvpChallengeController ||
        !_context->OpponentPlayer || _context->OpponentPlayer->id().empty()) {
        return;
    }
    _socialPvpChallengeController->SendChallenge(_context->OpponentPlayer, nullptr, nullptr,
                                                 DSocialPvpBattleKelvoSdkLogs::Source::BATTLE_COMPLETED_VIEW,
                                                 {});
}

}  // namespace Taviolo

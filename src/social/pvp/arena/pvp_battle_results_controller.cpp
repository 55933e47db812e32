/*
 * Prepares a ranked battle's results and shows them in order. Initialize queues the views and the
 * reward preview as opening jobs and joins their results when the jobs are done. ShowResults then
 * starts with the rank view if one was loaded, and that view's action brings up the result view.
 */
#include "social/pvp/arena/pvp_battle_results_controller.h"

#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "social/pvp/widgets/pvp_battle_results_rank_view.h"
#include "social/pvp/widgets/pvp_battle_results_victory_view.h"

namespace Taviolo {

void PvpBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<PvpBattleResultsGameState::TransitionContext>(context);
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    const auto jobs = BeginOpening(_context->Victory, _context->ContinueState);
    // Loaded only when the league changed; ShowResults later takes a null _rankView to mean that
    // there is no change to show.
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
                       FinishOpening();
                       // The preview and the view come from separate jobs, so they are combined
                       // only here. A failed preview request leaves _rankRewardPreview null, and
                       // the results open without season data.
                       if (_rankRewardPreview && _resultView) {
                           _resultView->SetPvpSeasonData(*_rankRewardPreview);
                       }
                       FeatureInitializeFinish(_context);
                   }});
}

bool PvpBattleResultsController::LeagueChanged() const {
    // A score without a rank counts as no change. If 990 falls in rank id 3 and 1010 in rank id 4,
    // going from one to the other is a change; two scores within id 3 are not.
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
    // The job's finished callback is passed as done rather than called on success, since the
    // preview is optional and the opening should not depend on it.
    _playerService->PvpRankRewardPreview(NewMessage<Serverproto::PvpRankRewardPreviewRequest>(),
                                         {.success = {this, keep},
                                          .failure = {this, failed},
                                          .done = finished,
                                          .silence = {this, &PvpBattleResultsController::IsShutdown}});
}

void PvpBattleResultsController::LoadResultView(Action loaded) {
    const std::string endReason = LocalizedEndReason(_context->Reason);
    // The text is captured by value because the view may be loaded after this method has returned.
    const auto fill = [this, endReason](const Ref<APvpBattleResultsView>& view) {
        view->SetData(_context->NewPvpScore, _context->Rewards, _context->Stars, endReason,
                      _context->PvpTakeoverResult);
    };
    LoadVictoryOrDefeatView<PvpBattleResultsVictoryView, PvpBattleResultsDefeatView>({this, fill},
                                                                                     "pvp_defeat", loaded);
}

void PvpBattleResultsController::ShowResults() {
    if (!_resultView) {
        return;
    }
    // Without a league change the result view tallies the score itself. With one, the rank view
    // presents the old and new scores, and the result view stays back until
    // DPvpBattleResultsRankViewAction arrives.
    if (!_rankView) {
        _resultView->TallyLabel(_context->OldPvpScore, _context->NewPvpScore);
        _resultView->Show(true);
        return;
    }
    _rankView->Show(true);
    _rankView->SetPvpScore(_context->OldPvpScore, _context->NewPvpScore);
}

void PvpBattleResultsController::HandleDispatchAction(DPvpBattleResultsRankViewAction) {
    if (_rankView) {
        _rankView->Show(false);
    }
    if (_resultView) {
        _resultView->Show(true);
    }
}

}  // namespace Taviolo

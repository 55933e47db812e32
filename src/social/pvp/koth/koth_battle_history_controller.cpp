/*
 * Runs two jobs when the popup opens, one for the view and one for the server's defence history,
 * and shows the list only if both left a result. The jobs report nothing themselves: each fills
 * its field, and the last callback judges by those fields. A tap on a row comes back as an action
 * and opens that player's profile.
 */
#include "social/pvp/koth/koth_battle_history_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/player_service.h"

namespace Taviolo {

REGISTER_TYPE(KothBattleHistoryController);

void KothBattleHistoryController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, &KothBattleHistoryController::RequestView});
    jobs->Add({this, &KothBattleHistoryController::GetPlayerKothBattleHistory});
    jobs->Execute({this, [this, completed] {
                       // A job can finish without a result, so the fields are tested here and not
                       // the mere end of the jobs.
                       if (_view && _historyData) {
                           _view->SetData(_historyData);
                           _view->Show(true);
                           completed();
                           return;
                       }
                       // A history that could not be had is told, rather than a tap that did nothing.
                       if (!_historyData) {
                           _dispatchSystem->Dispatch(DAlertTextAction{
                               _lm->Localize("KOTH_BATTLE_HISTORY_ERROR"), DAlertTextViewConfig::Negative});
                       }
                       // `completed` is called on this path too, so that whoever opened the popup
                       // is not left waiting for it.
                       completed();
                       Close();
                   }});
}

void KothBattleHistoryController::RequestView(Action finished) {
    const auto loaded = [this, finished](const Ref<KothBattleHistoryView>& view) {
        _view = view;
        finished();
    };
    // A view that fails to load closes the popup through the base, which calls `completed`.
    LoadView<KothBattleHistoryView>({this, loaded}, false);
}

void KothBattleHistoryController::GetPlayerKothBattleHistory(Action finished) {
    const auto arrived = [this](const Message<Serverproto::KothBattleHistoryResponse>& reply) {
        // Units and spells are bound before the reply is stored, so whoever reads `_historyData`
        // finds them ready.
        for (const Serverproto::KothBattleHistory& entry : reply->defense_history()) {
            for (const Serverproto::Unit& unit : entry.opponent().units()) {
                Serverproto::BindPartialFields(unit);
            }
            for (const Serverproto::Spell& spell : entry.opponent().spells()) {
                Serverproto::BindPartialFields(spell);
            }
        }
        _historyData = reply;
    };
    // Only logs: `_historyData` stays null, and that is what makes `Initialize` show the alert and
    // close.
    const auto failed = [](int64_t code) {
        Log::Error(LogCategory::Service, "request koth battle history failed, code: {0}", code);
    };
    // `finished` is handed over as `done`, so neither `arrived` nor `failed` calls it, and a
    // second call there would end the job twice.
    _playerService->KothBattleHistory(NewMessage<Serverproto::KothBattleHistoryRequest>(),
                                      {.success = {this, arrived},
                                       .failure = {this, failed},
                                       .done = finished,
                                       .silence = {this, &KothBattleHistoryController::IsShutdown}});
}

void KothBattleHistoryController::HandleDispatchAction(DKothBattleHistoryOpponentAction action) {
    // An entry without a player id has no profile to open, so the tap is ignored.
    if (action.ActionType == DKothBattleHistoryOpponentAction::Type::Profile && !action.PlayerId.empty()) {
        EnterState<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.PlayerId));
    }
}

}  // namespace Taviolo

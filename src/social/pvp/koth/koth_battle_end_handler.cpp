/*
 * Takes a finished hill battle from its end to the results screen. BattleEnded notes the outcome
 * and builds the request, AskForResult sends it, and the answer goes to ResultArrived or
 * ResultFailed. The outcome is kept in members because the answer comes later, when the battle
 * itself may have gone.
 */
#include "social/pvp/koth/koth_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "battle/services/remote_battle.h"
#include "framework/dispatch/dispatch_system.h"
#include "net/services/battle_service.h"
#include "player/model/player_actions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"

namespace Taviolo {

class HomeGameState;

void KothBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    // Only a remote battle has the battle id that the request needs; with another type the player
    // goes home and no result is asked for.
    const auto* remoteBattle = dynamic_cast<BattleLib::RemoteBattle*>(_battle.Get());
    if (remoteBattle == nullptr) {
        LogError("Tried to handle the end of a remote battle, but battle was of type [{0}]",
                 _battle->GetType().Name());
        _battleHandler->ExitBattle<HomeGameState>();
        return;
    }
    _win = battleEnded->winning_team() == _battle->PlayerTeamId();
    _quit = battleEnded->reason() == BattleUpdate::BattleEnded::Forfeit;
    _reason = battleEnded->reason();
    _wasEverAuto = _autoBattleController->AutoBattleEverEnabled();
    // Kept as a member, so that asking again after a failure sends the same battle id.
    _request = NewMessage<Serverproto::KothBattleResultRequest>();
    _request->set_battle_id(remoteBattle->BattleId());
    AskForResult();
}

void KothBattleEndHandler::AskForResult() {
    // The place moves on the server whether or not the player is still here to see it.
    _battleService->KothBattleResult(_request, {.success = {this, &KothBattleEndHandler::ResultArrived},
                                                .failure = {this, &KothBattleEndHandler::ResultFailed}});
}

void KothBattleEndHandler::BattleQuit() {
    // The hill is left by forfeiting on the battle server, which ends the battle like any other end.
    LogError("Koth Battles don't support quitting");
}

void KothBattleEndHandler::ResultArrived(const Message<Serverproto::KothBattleResultResponse>& reply) {
    // The new rank and the telemetry are sent before the check for a battle that has gone: they
    // are due in either case, and only the change of screen is skipped.
    ForgetRejoinableBattle();
    _dispatchSystem->Dispatch(DPlayerKothRankChangedAction{reply->new_rank()});
    // A forfeit can also end a battle that the player won, so it counts as quitting only with a
    // loss: _win and _quit both true are reported as win true, quit false.
    SendBattleCompleteTelemetry(_win, !_win && _quit, reply->rank_delta(), reply->new_rank());
    if (IsBattleGone()) {
        return;
    }
    _battleHandler->ExitBattle<KothBattleResultsGameState>(New<KothBattleResultsGameState::TransitionContext>(
        _win, _reason, reply->new_rank(), reply->rank_delta()));
}

void KothBattleEndHandler::ResultFailed(int64_t code) {
    LogError("Request koth battle results call failed, code: {0}", code);
    // While another try is due, the battle is not yet forgotten as one to rejoin; that happens
    // only once the failure is final.
    if (AsksAgain(code)) {
        AskForResult();
        return;
    }
    ForgetRejoinableBattle(code);
    if (!IsBattleGone()) {
        ExitHomeSayingWhy(code);
    }
}

void KothBattleEndHandler::SendBattleCompleteTelemetry(bool win, bool quit, uint64_t rankDelta,
                                                       uint64_t newRank) {
    // Without a context or its telemetry info nothing is reported.
    const Ref<TelemetryInfo> info = _context ? _context->TelemetryInfo : nullptr;
    if (!info) {
        return;
    }
    const Serverproto::KothBattleStartResponse* start = _context->StartBattleResponse.Get();
    // A copy, so that the entries added below do not end up in the info shared with the battle's
    // context.
    OrderedMap<std::string, Any> data = info->BaseData;
    data.insert_or_assign("BATTLE_OUTCOME", Any(_telemetryTranslator->TelemetryBattleOutcome(win, quit)));
    data.insert_or_assign(
        "TARGET_PLAYER",
        Any(start != nullptr && start->has_opponent() ? start->opponent().id() : std::string()));
    data.insert_or_assign("AUTO_PLAY", Any(static_cast<int32_t>(_wasEverAuto ? 1 : 0)));
    // Name carries the new rank and Val the new rank plus the change: a new rank of 5 with a
    // change of 3 gives 5 and 8.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                      .Name = std::to_string(newRank),
                                                      .St1 = "PROG",
                                                      .St2 = "BATTLE_COMPLETED",
                                                      .St3 = info->St3,
                                                      .Val = static_cast<int64_t>(newRank + rankDelta),
                                                      .Data = std::move(data)});
}

}  // namespace Taviolo

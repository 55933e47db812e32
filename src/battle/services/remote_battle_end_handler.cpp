/*
 * Fetches the result of a battle that the server ran, sends the player home when it cannot be had,
 * and logs the finished battle. RequestBattleResults leads either to the caller's success callback
 * or to ResultsFailed. The answer arrives later, so RememberBattle has to store the play speed and
 * auto play beforehand for LogBattleCompleted. LogMatchCompleted joins the separate logging steps
 * for modes against another player.
 */
#include "battle/services/remote_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/remote_battle.h"
#include "engine/core/lists.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

class HomeGameState;

ARemoteBattleEndHandler::Outcome ARemoteBattleEndHandler::OutcomeOf(
    const BattleUpdate::BattleEnded& battleEnded) const {
    const int32_t team = _battle->PlayerTeamId();
    // The end may lack an entry for the player's team, for which the search gives null and the
    // stars become 0. Win does not depend on that entry: it compares the winning team alone.
    const auto* own = Lists::FindOrNull(battleEnded.team_results(),
                                        [team](const auto& result) { return result.team_id() == team; });
    return {.Stars = own != nullptr ? own->star_count() : 0,
            .Win = battleEnded.winning_team() == team,
            .Quit = battleEnded.reason() == BattleUpdate::BattleEnded::Forfeit};
}

void ARemoteBattleEndHandler::BattleQuit() {
    // Logs and does nothing more, so the player stays in the battle. Being final, it cannot be
    // given another behaviour by a mode.
    LogError("Remote Battles don't support quitting");
}

void ARemoteBattleEndHandler::RequestBattleResults(
    Callback<void(const Message<Serverproto::MultiplayerBattleResultResponse>&)> success,
    std::string_view mode) {
    // The battle id that the request needs exists on RemoteBattle alone. For another type nothing
    // is sent, and ResultsFailed gets no code, as no call has failed.
    const auto* remoteBattle = dynamic_cast<BattleLib::RemoteBattle*>(_battle.Get());
    if (remoteBattle == nullptr) {
        LogError("Tried to handle the end of a remote battle, but battle was of type [{0}]",
                 _battle->GetType().Name());
        ResultsFailed(mode);
        return;
    }
    const auto request = NewMessage<Serverproto::MultiplayerBattleResultRequest>();
    request->set_battle_id(remoteBattle->BattleId());
    // The mode's name is copied because the reply comes after this method has returned. The
    // success callback is copied too, so that a second ask can pass it on.
    const auto failed = [this, success, mode = std::string(mode)](int64_t code) {
        LogError("Request battle results call failed, code: {0}", code);
        // A co-op battle, which is never rejoined, has no other way to its result.
        if (AsksAgain(code)) {
            RequestBattleResults(success, mode);
            return;
        }
        // Comes after the AsksAgain check, so a battle whose result is being asked for again is
        // not yet forgotten.
        ForgetRejoinableBattle(code);
        ResultsFailed(mode, code);
    };
    const auto arrived = [this, success](const Message<Serverproto::MultiplayerBattleResultResponse>& reply) {
        // The rejoin record is dealt with before the mode's own handling starts, so `success` runs
        // with that already done.
        ForgetRejoinableBattle();
        success(reply);
    };
    _battleService->MultiplayerBattleResult(request, {.success = {this, arrived}, .failure = {this, failed}});
}

void ARemoteBattleEndHandler::ResultsFailed(std::string_view mode, std::optional<int64_t> code) {
    LogError("Failed to retrieve results for {0} battle", mode);
    // With the battle gone there is nothing left to exit, so the failure is just logged.
    if (IsBattleGone()) {
        return;
    }
    // A code means that the server call failed, and the player is told why before going home.
    // Without one, as for a battle of the wrong type, the exit is immediate.
    if (code) {
        ExitHomeSayingWhy(*code);
        return;
    }
    _battleHandler->ExitBattle<HomeGameState>();
}

void ARemoteBattleEndHandler::RememberBattle() {
    ABattleEndHandler::RememberBattle();
    // Read from the controller now, since LogBattleCompleted may run when the battle no longer
    // exists.
    _playSpeed = AutoBattle::TimeScaleOf(_autoBattleController->Speed());
    _wasEverAuto = _autoBattleController->AutoBattleEverEnabled();
}

void ARemoteBattleEndHandler::LogBattleCompleted(const TelemetryInfo& info, const Completion& completion) {
    // A copy is extended, so `info` keeps its base data for LogBattleDelta. The four entries below
    // replace any of the same name, and auto play goes out as the number 1 or 0.
    OrderedMap<std::string, Any> data = info.BaseData;
    data.insert_or_assign("BATTLE_OUTCOME",
                          Any(_telemetryTranslator->TelemetryBattleOutcome(completion.Win, completion.Quit)));
    data.insert_or_assign("MATCH_ID", Any(completion.MatchId));
    data.insert_or_assign("PLAY_SPEED", Any(_playSpeed));
    data.insert_or_assign("AUTO_PLAY", Any(static_cast<int32_t>(_wasEverAuto ? 1 : 0)));
    _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info.RefId,
                                                .Name = info.Name,
                                                .St1 = "PROG",
                                                .St2 = "BATTLE_COMPLETED",
                                                .St3 = info.St3,
                                                .Val = completion.Value,
                                                .Data = std::move(data)});
}

void ARemoteBattleEndHandler::LogBattleDelta(const TelemetryInfo& info,
                                             const Message<Serverproto::InventoryDelta>& delta) {
    _dispatch->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info.RefId,
                                                         .Name = info.Name,
                                                         .St3 = info.St3,
                                                         .Delta = delta,
                                                         .Data = info.BaseData});
}

void ARemoteBattleEndHandler::MarkParticipated(std::string_view attribute) {
    // The time is that of this call, which follows the server's reply, and not the moment when the
    // battle ended.
    _kelvoSdk->SetUserAttribute(std::string(attribute), Chronos::CurrentRealTimeUtc());
}

void ARemoteBattleEndHandler::LogMatchCompleted(const Ref<TelemetryInfo>& info, const Completion& completion,
                                                const Message<Serverproto::InventoryDelta>& delta,
                                                std::string_view participated) {
    // Without a record the user attribute is left alone too, not just the two events.
    if (!info) {
        return;
    }
    LogBattleCompleted(*info, completion);
    LogBattleDelta(*info, delta);
    MarkParticipated(participated);
}

}  // namespace Taviolo

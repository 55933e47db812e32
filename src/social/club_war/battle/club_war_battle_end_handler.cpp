/*
 * Turns the end of a club war battle into a result request, and the server's answer into the next
 * game state. `BattleEnded` stores the request and the outcome in fields, because the answer comes
 * later and a failed call may send the same request again. A success books telemetry and leaves
 * for the results; a failure is asked again, shown there as an alert, or sends the player home.
 * Once an answer is final, the rejoinable battle is forgotten before the code checks whether the
 * battle is still there.
 */
#include "social/club_war/battle/club_war_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/model/battle_extensions.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "battle/services/remote_battle.h"
#include "engine/core/saturating.h"
#include "framework/localization/localization_manager.h"
#include "net/rpc_extensions.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"

namespace Taviolo {

class HomeGameState;

// The empty string is a signal, not a missing text: `ResultFailed` reads it as "go home". A code
// added here therefore also moves its refusal from the way home to the results screen.
std::string ClubWarBattleEndHandler::RefusalKey(int64_t code) {
    switch (code) {
        case Serverproto::ClubWarInvalidPhase:
            return "CLUB_WAR_INVALID_PHASE_FOR_BATTLE";
        case Serverproto::ClubWarNodeOwnerChanged:
        case Serverproto::ClubWarDefenseAlreadyDefeated:
            return RpcExtensions::GetLocalizationKey(code);
        default:
            return {};
    }
}

std::pair<Message<Serverproto::ClubWarClubScoreDelta>, Message<Serverproto::ClubWarClubScoreDelta>>
ClubWarBattleEndHandler::PickScoreDeltas(const Serverproto::ClubWarBattleResultResponse& reply,
                                         std::string_view playerClubId) {
    // Both start null and stay so for a side with no entry. For a player of club A and entries A
    // and B, A becomes the attacker and B the defender; if the player's club id matches neither,
    // the attacker stays null and the last entry is the defender.
    Message<Serverproto::ClubWarClubScoreDelta> attacker;
    Message<Serverproto::ClubWarClubScoreDelta> defender;
    for (const Serverproto::ClubWarClubScoreDelta& delta : reply.scoredeltas()) {
        (delta.club().id() == playerClubId ? attacker : defender) = Share(delta);
    }
    return {attacker, defender};
}

void ClubWarBattleEndHandler::RememberBattle() {
    ABattleEndHandler::RememberBattle();
    _wasEverAuto = _autoBattleController->AutoBattleEverEnabled();
}

void ClubWarBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    _battleEnded = battleEnded;
    const auto* remoteBattle = dynamic_cast<BattleLib::RemoteBattle*>(_battle.Get());
    // The request needs the battle id, which is read from `RemoteBattle`, so with another type
    // nothing is sent and the player goes straight home.
    if (remoteBattle == nullptr) {
        LogError("Tried to handle the end of a remote battle, but battle was of type [{0}]",
                 _battle->GetType().Name());
        _battleHandler->ExitBattle<HomeGameState>();
        return;
    }
    _request = NewMessage<Serverproto::ClubWarBattleResultRequest>();
    _request->set_battle_id(remoteBattle->BattleId());
    BattleExtensions::AddUnitResults(*battleEnded, *_request->mutable_units());
    // Any winning team other than the player's counts as a defeat.
    _win = battleEnded->winning_team() == _battle->PlayerTeamId();
    AskForResult();
}

// Sends the stored `_request` as it stands, so `BattleEnded` must have filled it; a repeat carries
// the same battle id and unit results.
void ClubWarBattleEndHandler::AskForResult() {
    // The outcome counts even when the battle has gone by the time it is known.
    _battleService->ClubWarBattleResult(_request, {.success = {this, &ClubWarBattleEndHandler::ResultArrived},
                                                   .failure = {this, &ClubWarBattleEndHandler::ResultFailed},
                                                   .silence = {this, [] { return false; }}});
}

void ClubWarBattleEndHandler::ResultArrived(const Message<Serverproto::ClubWarBattleResultResponse>& reply) {
    ForgetRejoinableBattle();
    // Telemetry and the change of state are both skipped when the battle has gone; the rejoin
    // record above is dropped regardless.
    if (IsBattleGone()) {
        return;
    }
    SendBattleCompleteTelemetry(_win, *reply);
    auto [attacker, defender] = PickScoreDeltas(*reply, _playerDC->Record().club_id());
    _battleHandler->ExitBattle<ClubWarBattleResultsGameState>(
        New<ClubWarBattleResultsGameState::TransitionContext>(_win, _battleEnded->reason(), attacker,
                                                              defender));
}

void ClubWarBattleEndHandler::ResultFailed(int64_t code) {
    LogError("Request club war battle results call failed, code: {0}", code);
    // Checked before the rejoinable battle is forgotten, so the record survives for as long as the
    // result is still being asked for.
    if (AsksAgain(code)) {
        AskForResult();
        return;
    }
    ForgetRejoinableBattle(code);
    if (IsBattleGone()) {
        return;
    }
    const std::string key = RefusalKey(code);
    if (key.empty()) {
        ExitHomeSayingWhy(code);
        return;
    }
    // Reason first, then what it means for the outcome: a won battle with `ClubWarInvalidPhase`
    // reads as the invalid phase text followed directly by the victory one.
    const std::string alert =
        _locManager->Localize(key) +
        _locManager->Localize(_win ? "CLUB_WAR_VICTORY_ERROR" : "CLUB_WAR_DEFEAT_ERROR");
    // No score deltas are passed, so both stay null and the view hides both clubs' cards. The
    // closing `true` makes the continue button lead back to the war.
    _battleHandler->ExitBattle<ClubWarBattleResultsGameState>(
        New<ClubWarBattleResultsGameState::TransitionContext>(_win, BattleUpdate::BattleEnded::Default, alert,
                                                              true));
}

void ClubWarBattleEndHandler::BattleQuit() {
    LogError("Club War Battles don't support quitting");
}

// Books two events from the same data: that the battle was completed, then what it did to the
// node. Without a context or its telemetry info neither is sent.
void ClubWarBattleEndHandler::SendBattleCompleteTelemetry(
    bool win, const Serverproto::ClubWarBattleResultResponse& reply) {
    const Ref<TelemetryInfo> info = _context ? _context->TelemetryInfo : nullptr;
    if (!info) {
        return;
    }
    // Entries are added to a copy, so the shared context keeps its `BaseData` as it was.
    AnalyticsData data = info->BaseData;
    data.insert_or_assign("BATTLE_OUTCOME", Any(_telemetryTranslator->TelemetryBattleOutcome(win, false)));
    data.insert_or_assign("AUTO_PLAY", Any(static_cast<int32_t>(_wasEverAuto ? 1 : 0)));
    data.insert_or_assign("ITEM", Any(_context->GdNodeId));
    data.insert_or_assign("ITEM_CATEGORY", Any(std::string("ClubWarsBase")));
    if (reply.captured_node()) {
        // The count is raised for the node just captured: 3 bases become 4. Data without the entry
        // gets none, and the entry must hold an `int32_t` to be read here.
        if (const auto bases = data.find("CW_BASES"); bases != data.end()) {
            bases->second = Any(bases->second.As<int32_t>() + 1);
        }
    }
    // This event copies `data`; the next one moves it away, so the order of the two matters.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                      .Name = info->Name,
                                                      .St1 = "PROG",
                                                      .St2 = "BATTLE_COMPLETED",
                                                      .St3 = info->St3,
                                                      .Data = data});
    const auto remaining = Saturating::Cast<int64_t>(reply.num_defenses_remaining());
    DKelvoSdkLogEventAction outcome{.ReferenceId = info->RefId,
                                    .Name = info->Name,
                                    .St1 = "PROG",
                                    .St3 = info->St3,
                                    .Data = std::move(data)};
    // With 2 defences left, a defeat is booked as `DEFENSE_WIN` with value 2 under the opponent's
    // id instead of the usual name, and a win as `BASE_NO_CAPTURE` with value 2. A capture sets no
    // value.
    if (!win) {
        outcome.Name = _context->OpponentClubWarTelemetryId;
        outcome.St2 = "DEFENSE_WIN";
        outcome.Val = remaining;
    } else if (reply.captured_node()) {
        outcome.St2 = "BASE_CAPTURE";
    } else {
        outcome.St2 = "BASE_NO_CAPTURE";
        outcome.Val = remaining;
    }
    _dispatchSystem->Dispatch(outcome);
}

}  // namespace Taviolo

/*
 * Takes an arena battle from its end to the results screen or home. `BattleEnded` copies what is
 * needed out of the battle, and `RequestResults` then leads to `ResultsArrived` or
 * `ResultsFailed`, which may ask again. The answers can come after the battle has gone, so they
 * work from the copied fields and check `IsBattleGone` before leaving the battle.
 */
#include "events/arena/battle/lta_pvp_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "battle/model/battle_records.h"
#include "battle/services/remote_battle.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "framework/jobs/job_executor.h"
#include "net/services/lta_service.h"

namespace Taviolo {

class HomeGameState;

void LtaPvpBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    // Kept whole, since `ResultsArrived` still reads the reason and the unit death reports from
    // it.
    _battleEnded = battleEnded;
    // The arena's battle state always installs a remote battle, so no player is left waiting here.
    const auto remote = Cast<BattleLib::RemoteBattle>(_battle.Get());
    if (!remote) {
        return;
    }
    // What the result needs of the battle is taken now: a resumed battle asks for it only after two calls,
    // and the battle may have gone by then.
    ReadOutcome(*remote);
    // A missing context counts as a battle that was not resumed.
    if (!_context || !_context->IsReconnect) {
        RequestResults();
        return;
    }
    // A resumed battle's arena and standing may be stale: both are fetched again first. Their ends are not
    // silenced with the battle, since the server still waits for the battle's result.
    const auto jobs = New<SyncJobExecutor>();
    // Both jobs end through the call's `.done`, and neither reads its reply here; a failure is
    // only logged, and not even that once the battle has gone.
    jobs->Add({this, [this](Action done) {
                   _ltaService->GetCurrentLimitedTimeArenas(
                       NewMessage<Serverproto::GetCurrentLimitedTimeArenasRequest>(),
                       {.failure = {this,
                                    [this](int64_t code) {
                                        if (!IsBattleGone()) {
                                            LogError("GetCurrentLimitedTimeArenas rpc failed: {0}", code);
                                        }
                                    }},
                        .done = {this, [done] { done(); }}});
               }});
    jobs->Add({this, [this](Action done) {
                   _ltaService->GetLimitedTimeArenaStatuses(
                       NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
                       {.failure = {this,
                                    [this](int64_t code) {
                                        if (!IsBattleGone()) {
                                            LogError("GetLimitedTimeArenaStatuses rpc failed: {0}", code);
                                        }
                                    }},
                        .done = {this, [done] { done(); }}});
               }});
    // The result is asked for as the completion of both jobs, so each has to call its `done`.
    jobs->Execute({this, &LtaPvpBattleEndHandler::RequestResults});
}

LtaPvpBattleEndHandler::Standing LtaPvpBattleEndHandler::StandingOf(
    const BattleUpdate::BattleEnded& battleEnded, int32_t team) {
    // Only the first result of another team is looked at. For team 1 against team 2, a winning
    // team of 1 is a win, 2 is a loss with both flags false, and 0 is a draw.
    const auto* other = Lists::FindOrNull(battleEnded.team_results(),
                                          [team](const auto& result) { return result.team_id() != team; });
    const bool won = battleEnded.winning_team() == team;
    return {.Won = won,
            .Draw = other != nullptr && !won && battleEnded.winning_team() != other->team_id(),
            .HasOtherTeam = other != nullptr};
}

LtaPvpBattleEndHandler::Opponent LtaPvpBattleEndHandler::OpponentOf(const BattleLib::ABattle& battle) {
    for (const auto& player : battle.GetAllPlayers()) {
        if (player->player_id() != battle.PlayerId()) {
            // The player's id is returned even if it fits no byte; only the units are then left
            // empty.
            const uint8_t id = ByteId(player->player_id());
            return {.PlayerId = player->player_id(),
                    .Units = id != INVALID_BYTE_ID ? battle.GetAllUnits(id, true)
                                                   : std::vector<Message<BattleBootstrap::Unit>>{}};
        }
    }
    // With no other player, both the id and the units stay empty.
    return {};
}

// Reads `_battleEnded`, which therefore has to be stored first. A missing other team is only
// warned about, and the battle then counts as not drawn.
void LtaPvpBattleEndHandler::ReadOutcome(const BattleLib::RemoteBattle& remote) {
    const Standing standing = StandingOf(*_battleEnded, remote.PlayerTeamId());
    if (!standing.HasOtherTeam) {
        LogWarning("Failed to find other player team id");
    }
    _playerWon = standing.Won;
    _draw = standing.Draw;
    _localPlayerBattleUnits = remote.GetLocalPlayerUnits(true);
    _localPlayerId = remote.PlayerId();
    Opponent opponent = OpponentOf(remote);
    _otherPlayerId = opponent.PlayerId;
    _otherPlayerBattleUnits = std::move(opponent.Units);
    _battleId = remote.BattleId();
}

// Needs nothing but the copied battle id, so `ResultsFailed` can call it again at any time.
void LtaPvpBattleEndHandler::RequestResults() {
    const auto request = NewMessage<Serverproto::LimitedTimeArenaBattleResultRequest>();
    request->set_battle_id(_battleId);
    _battleService->LimitedTimeArenaBattleResult(request,
                                                 {.success = {this, &LtaPvpBattleEndHandler::ResultsArrived},
                                                  .failure = {this, &LtaPvpBattleEndHandler::ResultsFailed}});
}

void LtaPvpBattleEndHandler::ResultsArrived(
    const Message<Serverproto::LimitedTimeArenaBattleResultResponse>& reply) {
    // Forgetting the rejoinable battle and sending the telemetry come before the check below, so
    // both happen even if the battle has gone by now.
    ForgetRejoinableBattle();
    // The reason is the same for both sides of a forfeited battle, so only a player who did not
    // win is counted as having quit.
    const bool quit = !_playerWon && _battleEnded->reason() == BattleUpdate::BattleEnded::Forfeit;
    SendBattleCompleteTelemetry(_playerWon, quit, *reply);
    if (IsBattleGone()) {
        return;
    }
    if (!_context || !_context->LimitedTimeArenaData) {
        LogError("Invalid LTA data, abort back to home state. ");
        _battleHandler->ExitBattle<HomeGameState>();
        return;
    }
    const Message<Serverproto::LimitedTimeArena>& arena = _context->LimitedTimeArenaData;
    // The results carry a way on to squad selection for the same arena.
    DGameStateEnvelope squadSelect{TypeOf<SquadSelectGameState>(),
                                   New<SquadSelectGameState::LtaPvpContext>(arena)};
    const auto results = New<LtaPvpBattleResultsGameState::TransitionContext>(
        arena, _playerWon, _draw, Share(reply->profile()), Share(reply->opponent_profile()),
        _localPlayerBattleUnits, _otherPlayerBattleUnits, ShareAll(_battleEnded->unit_death_reports()),
        ShareAll(reply->combat_points()), Share(reply->pvp_takeover_response()), squadSelect);
    results->LocalPlayerId = _localPlayerId;
    results->OtherPlayerId = _otherPlayerId;
    _battleHandler->ExitBattle<LtaPvpBattleResultsGameState>(results);
}

void LtaPvpBattleEndHandler::ResultsFailed(int64_t code) {
    LogError("Request battle results call failed, code: {0}", code);
    // Asking again returns before the rejoinable battle is forgotten, so the record is kept until
    // the last attempt has failed.
    if (AsksAgain(code)) {
        RequestResults();
        return;
    }
    ForgetRejoinableBattle(code);
    if (!IsBattleGone()) {
        ExitHomeSayingWhy(code);
    }
}

void LtaPvpBattleEndHandler::SendBattleCompleteTelemetry(
    bool win, bool quit, const Serverproto::LimitedTimeArenaBattleResultResponse& results) {
    if (!_context) {
        return;
    }
    // Without a match response the match id is sent as an empty string.
    LogMatchCompleted(
        _context->TelemetryInfo,
        {.Win = win,
         .Quit = quit,
         .MatchId = _context->FindMatchResponse ? _context->FindMatchResponse->match_id() : std::string()},
        Share(results.inventory_delta()), "PARTICIPATED_PVP");
}

}  // namespace Taviolo

/*
 * Carries a finished ranked battle from its end message to the results screen. BattleEnded stores
 * the message, the outcome and the old score, then requests the result; ResultsArrived reports
 * telemetry and leaves the battle with those stored values and the reply.
 */
#include "social/pvp/arena/pvp_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/saturating.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"

namespace Taviolo {

void PvpBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    _battleEnded = battleEnded;
    _outcome = OutcomeOf(*battleEnded);
    // The reply replaces the player's record of the score, which a player who has never fought has none of.
    _oldPvpScore = _playerDc->Record().pvp_score().current_season_score();
    RequestBattleResults({this, &PvpBattleEndHandler::ResultsArrived}, "pvp");
}

void PvpBattleEndHandler::ResultsArrived(const Message<Serverproto::MultiplayerBattleResultResponse>& reply) {
    // Sent before the check below, so a battle that is already gone is still reported. A win
    // overrides a quit: Win and Quit both true are reported as a win with quit false.
    SendBattleCompleteTelemetry(_outcome.Win, _outcome.Quit && !_outcome.Win, *reply);
    if (IsBattleGone()) {
        return;
    }
    DGameStateEnvelope squadSelect{TypeOf<SquadSelectGameState>(), New<SquadSelectGameState::PvpContext>()};
    // The old score was stored before the request, while the new one is read from the record only
    // now.
    _battleHandler->ExitBattle<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
        _outcome.Win, _battleEnded->reason(), Share(reply->inventory_delta()), _oldPvpScore,
        _playerDc->Record().pvp_score().current_season_score(), _outcome.Stars, squadSelect,
        Share(reply->pvp_takeover_response())));
}

void PvpBattleEndHandler::SendBattleCompleteTelemetry(
    bool win, bool quit, const Serverproto::MultiplayerBattleResultResponse& reply) {
    if (!_context) {
        return;
    }
    // Stays empty when the reply has no score, so that a missing score is not reported as zero.
    std::optional<int64_t> value;
    if (reply.has_pvp_score()) {
        value = Saturating::Cast<int64_t>(reply.pvp_score().current_season_score());
    }
    LogMatchCompleted(
        _context->TelemetryInfo,
        {.Win = win,
         .Quit = quit,
         .MatchId = _context->FindMatchResponse ? _context->FindMatchResponse->match_id() : std::string(),
         .Value = value},
        Share(reply.inventory_delta()), "PARTICIPATED_PVP");
}

}  // namespace Taviolo

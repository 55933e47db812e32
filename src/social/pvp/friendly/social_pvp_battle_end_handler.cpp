/*
 * Ends a friendly battle in two steps. BattleEnded stores the event and its outcome and requests
 * the result; ResultsArrived reports the match, then exits to the results screen with the stored
 * values and the reply.
 */
#include "social/pvp/friendly/social_pvp_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"

namespace Taviolo {

void SocialPvpBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    // Kept in members because the callback receives only the server's reply.
    _battleEnded = battleEnded;
    _outcome = OutcomeOf(*battleEnded);
    RequestBattleResults({this, &SocialPvpBattleEndHandler::ResultsArrived}, "pvp");
}

void SocialPvpBattleEndHandler::ResultsArrived(
    const Message<Serverproto::MultiplayerBattleResultResponse>& reply) {
    // Reported before the check below, so the match is logged even if the battle has gone. A
    // battle that was both quit and won is logged as a win and not as a quit.
    SendBattleCompleteTelemetry(_outcome.Win, _outcome.Quit && !_outcome.Win, *reply);
    if (IsBattleGone()) {
        return;
    }
    // Falls back to an empty profile, since the results context must never hold a null opponent.
    const Message<Serverproto::PlayerProfileSimple> opponent =
        _context && _context->FindMatchResponse
            ? ProtoUtil::ToSimpleProfile(_context->FindMatchResponse->opponent())
            : NewMessage<Serverproto::PlayerProfileSimple>();
    // Where Continue leads: the friendly challenges within the social area.
    DGameStateEnvelope socialArea{TypeOf<SocialGameState>(), New<SocialPvpModeGameState::SocialPvpContext>()};
    _battleHandler->ExitBattle<SocialPvpBattleResultsGameState>(
        New<SocialPvpBattleResultsGameState::TransitionContext>(
            _outcome.Win, _battleEnded->reason(), Share(reply->inventory_delta()), _outcome.Stars, socialArea,
            Share(reply->pvp_takeover_response()), opponent));
}

void SocialPvpBattleEndHandler::SendBattleCompleteTelemetry(
    bool win, bool quit, const Serverproto::MultiplayerBattleResultResponse& reply) {
    if (!_context) {
        return;
    }
    LogMatchCompleted(
        _context->TelemetryInfo,
        {.Win = win,
         .Quit = quit,
         .MatchId = _context->FindMatchResponse ? _context->FindMatchResponse->match_id() : std::string()},
        Share(reply.inventory_delta()), "PARTICIPATED_SOCIAL_PVP");
}

}  // namespace Taviolo

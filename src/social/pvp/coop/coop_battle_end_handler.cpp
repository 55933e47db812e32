/*
 * Leaves a co-op battle in two steps: BattleEnded asks for the server's result, and ResultsArrived
 * exits to the results screen with it.
 */
#include "social/pvp/coop/coop_battle_end_handler.h"

#include "battle/results/battle_results_game_state.h"

namespace Taviolo {

namespace {
/// Every co-op victory shows a full row.
constexpr int32_t STARS = 3;
}  // namespace

void CoopBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const bool win = battleEnded->winning_team() == _battle->PlayerTeamId();
    const BattleUpdate::BattleEnded::Reason reason = battleEnded->reason();
    // The win and the reason are copied into the callback, because the reply carries neither of
    // them to ResultsArrived.
    const auto arrived = [this, win,
                          reason](const Message<Serverproto::MultiplayerBattleResultResponse>& reply) {
        ResultsArrived(win, reason, reply);
    };
    RequestBattleResults({this, arrived}, "coop");
}

void CoopBattleEndHandler::ResultsArrived(
    bool win, BattleUpdate::BattleEnded::Reason reason,
    const Message<Serverproto::MultiplayerBattleResultResponse>& response) {
    // The battle can go away while the request is under way, and then there is nothing left to
    // exit.
    if (IsBattleGone()) {
        return;
    }
    _battleHandler->ExitBattle<BattleResultsGameState>(New<BattleResultsGameState::TransitionContext>(
        win, reason, STARS, Share(response->inventory_delta()), std::nullopt, true));
}

}  // namespace Taviolo

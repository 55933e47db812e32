/*
 * Reduces both endings of a practice battle, a reported end and a quit, to a won flag and a star
 * count, from which EndBattle builds one transition to the common results.
 */
#include "social/pvp/koth/koth_challenge_battle_end_handler.h"

#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "engine/core/lists.h"
#include "home/profile/player_profile_game_state.h"

namespace Taviolo {

void KothChallengeBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const int32_t team = _battle->PlayerTeamId();
    const bool won = battleEnded->winning_team() == team;
    uint64_t stars = 0;
    if (won) {
        // Stars come from the entry of the player's own team, and a win without such an entry
        // counts as 0. With player team 2 and results of 0 stars for team 1 and 3 for team 2, a
        // win gives 3.
        const auto* own = Lists::FindOrNull(battleEnded->team_results(),
                                            [team](const auto& result) { return result.team_id() == team; });
        stars = own != nullptr ? own->star_count() : 0;
    }
    EndBattle(won, stars);
}

void KothChallengeBattleEndHandler::BattleQuit() {
    EndBattle(false, 0);
}

void KothChallengeBattleEndHandler::EndBattle(bool won, uint64_t starLevel) {
    // Once the battle is gone there is nothing left to exit, so a late end or quit stops here.
    if (IsBattleGone()) {
        return;
    }
    const Serverproto::KothChallengeBattleStartResponse* start =
        _context ? _context->StartBattleResponse.Get() : nullptr;
    const std::string opponentId = start != nullptr && start->has_opponent() ? start->opponent().id() : "";
    DGameStateEnvelope profile{TypeOf<PlayerProfileGameState>(),
                               New<PlayerProfileGameState::RemotePlayerTransitionContext>(opponentId)};
    _battleHandler->ExitBattle<BattleResultsGameState>(
        false, New<BattleResultsGameState::TransitionContext>(won, BattleUpdate::BattleEnded::Default,
                                                              static_cast<int32_t>(starLevel), nullptr,
                                                              profile, true));
}

}  // namespace Taviolo

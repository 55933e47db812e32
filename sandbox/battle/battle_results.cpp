// The outcome of a battle that the battle server ran, asked for by its id once it has ended.

#include "sandbox/battle/battle_server.h"
#include "sandbox/core/handlers.h"
#include "sandbox/home/activities.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int64_t VICTORY_GOLD = 300;

/// A ranked battle moves the season's score by the points of the player's league, never below 0.
void ScoreRankedBattle(World& world, bool isWinner, MultiplayerBattleResultResponse& response) {
    PvpScore& score = *world.Player().mutable_pvp_score();
    const uint64_t before = score.current_season_score();
    const Gamedata::PvpRank* league = nullptr;
    for (const Gamedata::PvpRank* rank : List(world.Data().PvpRank())) {
        if (rank->MinScore() <= before && (league == nullptr || rank->MinScore() > league->MinScore())) {
            league = rank;
        }
    }
    const int64_t points = league == nullptr ? 0
                           : isWinner        ? league->PointsForWin()
                                             : league->PointsForLoss();
    const int64_t after = std::max<int64_t>(0, static_cast<int64_t>(before) + points);
    score.set_current_season_score(static_cast<uint64_t>(after));
    score.set_current_season_high_score(
        std::max(score.current_season_high_score(), score.current_season_score()));
    score.set_daily_battle_count(score.daily_battle_count() + 1);
    *response.mutable_pvp_score() = score;
}

/// The stars that the player's team took in a battle count towards the day's arena chest.
void CountArenaStars(World& world, const BattleLib_UpdateResult::BattleEnded& outcome) {
    uint64_t stars = 0;
    for (const BattleLib_UpdateResult::TeamResult& team : outcome.team_results()) {
        if (team.team_id() == 0) {
            stars = team.star_count();
            break;
        }
    }
    CountDeed(world, Deed::ArenaStar, stars);
}

/// Grants a victory's gold once; asking again tells the outcome, and a ranked battle's score as it stands,
/// with nothing to take.
void BattleResult(World& world, const MultiplayerBattleResultRequest& request,
                  MultiplayerBattleResultResponse& response) {
    const BattleLib_UpdateResult::BattleEnded& outcome =
        BattleOutcome(world, request.battle_id(),
                      {Gamedata::GameMode::GAME_MODE_PVP, Gamedata::GameMode::GAME_MODE_SOCIAL_PVP,
                       Gamedata::GameMode::GAME_MODE_COOP});
    const bool isWinner = outcome.winning_team() == 0;
    response.set_iswinner(isWinner);
    int64_t& claimed = world.Number("battles.claimed." + request.battle_id());
    const bool isFirstAsk = claimed++ == 0;
    if (isWinner && isFirstAsk) {
        Grant(world, response.mutable_inventory_delta(), world.GoldId(), VICTORY_GOLD);
    }
    if (IsRanked(world, request.battle_id()) && isFirstAsk) {
        ScoreRankedBattle(world, isWinner, response);
        CountArenaStars(world, outcome);
        CountDeed(world, Deed::ArenaWin, isWinner ? 1 : 0);
        CountDeed(world, Deed::ArenaFought);
    } else if (IsRanked(world, request.battle_id())) {
        // The score that the battle moved, as it stands: a client whose first answer was lost learns it so.
        *response.mutable_pvp_score() = world.Player().pvp_score();
    }
}
SANDBOX_CHANGE("multiplayer_battle_result", BattleResult);

}  // namespace

void MarkRanked(World& world, const std::string& battleId) {
    world.Number("battles.ranked." + battleId) = 1;
}

bool IsRanked(World& world, const std::string& battleId) {
    return world.Number("battles.ranked." + battleId) != 0;
}

}  // namespace Taviolo::Sandbox

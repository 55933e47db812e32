#include "battle/model/battle_extensions.h"

#include <gtest/gtest.h>

namespace Taviolo {
namespace {

TEST(BattleOutcome, OnlyTheWinningTeamCountsItsStars) {
    constexpr int32_t OWN_TEAM = 1;
    constexpr int32_t OTHER_TEAM = 2;
    const struct {
        const char* what;
        int32_t winner;
        std::vector<std::pair<int32_t, uint64_t>> results;
        uint64_t stars;
    } cases[] = {
        {"a win with its result", OWN_TEAM, {{OTHER_TEAM, 1}, {OWN_TEAM, 3}}, 3},
        {"a win without a result of its own", OWN_TEAM, {{OTHER_TEAM, 2}}, 0},
        {"a loss, whatever the results say", OTHER_TEAM, {{OWN_TEAM, 3}, {OTHER_TEAM, 2}}, 0},
        {"a win with no results at all", OWN_TEAM, {}, 0},
    };
    for (const auto& test : cases) {
        BattleUpdate::BattleEnded ended;
        ended.set_winning_team(test.winner);
        for (const auto& [team, stars] : test.results) {
            BattleUpdate::TeamResult& result = *ended.add_team_results();
            result.set_team_id(team);
            result.set_star_count(stars);
        }
        EXPECT_EQ(BattleExtensions::StarsWon(ended, OWN_TEAM), test.stars) << test.what;
    }
}

}  // namespace
}  // namespace Taviolo

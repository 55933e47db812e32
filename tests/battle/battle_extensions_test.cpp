/*
 * Checks how a battle's ending is turned into what is reported of it: the stars that a team won,
 * and a result for each unit. Both tests build the ending by hand, so no engine runs.
 */
#include "battle/model/battle_extensions.h"

#include <gtest/gtest.h>

namespace Taviolo {
namespace {

TEST(BattleOutcome, OnlyTheWinningTeamCountsItsStars) {
    constexpr int32_t OWN_TEAM = 1;
    constexpr int32_t OTHER_TEAM = 2;
    // Stars need both a victory and a result under the team's own id. In the first case that
    // result stands second, so it has to be found by id and not by place.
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
        // A new message for each case, as add_team_results appends.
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

TEST(BattleOutcome, EveryUnitIsReportedAsTheEngineLeftIt) {
    BattleUpdate::BattleEnded ended;
    BattleUpdate::UnitResult& alive = *ended.add_unit_results();
    // Above 2147483647, the highest signed 32-bit number, so an id passed through a signed type
    // would come out changed.
    alive.set_persistent_id(4000000000u);
    alive.set_is_alive(true);
    alive.set_health_percent(0.25f);
    BattleUpdate::UnitResult& dead = *ended.add_unit_results();
    // Nothing sets is_alive here, so it keeps its default of false.
    dead.set_persistent_id(9);
    dead.set_health_percent(-0.0f);
    google::protobuf::RepeatedPtrField<Serverproto::UnitBattleResult> units;

    BattleExtensions::AddUnitResults(ended, units);

    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].persistent_id(), 4000000000u);
    EXPECT_TRUE(units[0].is_alive());
    EXPECT_EQ(units[0].health_percent(), 0.25f);
    // A dead unit keeps its place, and its health of -0 is written as no health at all.
    EXPECT_EQ(units[1].SerializeAsString(), std::string("\x08\x09", 2));
}

}  // namespace
}  // namespace Taviolo

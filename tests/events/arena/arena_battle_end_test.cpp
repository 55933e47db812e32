#include "events/arena/battle/lta_pvp_battle_end_handler.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

class ArenaBattleEndTest : public PlayerFixture {};

/// The player's team is 0. An end whose winner is neither team is a draw; one without the other team's
/// result is no draw, whoever won.
TEST_F(ArenaBattleEndTest, TheStandingIsAWinADrawOrALossAgainstTheOtherTeamsResult) {
    struct Case {
        const char* End;
        bool Won, Draw, HasOtherTeam;
    };
    const Case cases[] = {
        {"winning_team: 0 team_results {team_id: 0} team_results {team_id: 1}", true, false, true},
        {"winning_team: 1 team_results {team_id: 0} team_results {team_id: 1}", false, false, true},
        {"winning_team: 2 team_results {team_id: 0} team_results {team_id: 1}", false, true, true},
        {"winning_team: -1 team_results {team_id: 1}", false, true, true},
        // The first result of another team is the other team.
        {"winning_team: 2 team_results {team_id: 2} team_results {team_id: 1}", false, false, true},
        {"winning_team: 0", true, false, false},
        {"winning_team: 2", false, false, false},
        {"winning_team: 1 team_results {team_id: 0}", false, false, false},
    };
    for (const Case& c : cases) {
        const auto standing =
            LtaPvpBattleEndHandler::StandingOf(*FromText<BattleUpdate::BattleEnded>(c.End), 0);
        EXPECT_EQ(standing.Won, c.Won) << c.End;
        EXPECT_EQ(standing.Draw, c.Draw) << c.End;
        EXPECT_EQ(standing.HasOtherTeam, c.HasOtherTeam) << c.End;
    }
}

}  // namespace
}  // namespace Taviolo

/*
 * Checks how an end handler turns a BattleEnded message into stars, a win flag and a quit flag.
 * Each row of a table holds a message written as protobuf text and the outcome expected of it. The
 * reader comes out of the container of the player fixture, which has a remote battle bound first,
 * and every row goes through that same reader.
 */
#include "battle/services/remote_battle_end_handler.h"

#include "battle/flow/remote_battle_game_state.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

/// An end handler whose reading of the end the test may ask for.
class OutcomeReader final : public ARemoteBattleEndHandler {
public:
    using ARemoteBattleEndHandler::Outcome;
    using ARemoteBattleEndHandler::OutcomeOf;

private:
    // Left empty, as the test calls OutcomeOf itself and handles no ending.
    void BattleEnded(const Message<BattleUpdate::BattleEnded>&) override {}
};

class RemoteBattleEndHandlerTest : public PlayerFixture {};

TEST_F(RemoteBattleEndHandlerTest, TheOutcomeKeepsTheStarsOfThePlayersTeamWonOrLost) {
    // A battle that has not read its bootstrap yet puts the player in team 0.
    BindRemoteBattle(*_container, 1, FromText<Serverproto::BattleLib_Bootstrap>(""),
                     Serverproto::PvpFindMatchResponse{});
    const auto reader = _container->Instantiate<OutcomeReader>();
    struct Case {
        const char* End;
        uint64_t Stars;
        bool Win, Quit;
    };
    // In the first row team 0 wins and the player is in team 0, so Win is true, and the stars are
    // the 3 of team 0's result although it is listed second. A forfeit sets Quit whichever side
    // wins. A team without a result of its own has 0 stars, even where the other team has 3.
    const Case cases[] = {
        {"winning_team: 0 team_results {team_id: 1 star_count: 1} team_results {team_id: 0 star_count: 3}", 3,
         true, false},
        {"winning_team: 1 team_results {team_id: 1 star_count: 3} team_results {team_id: 0 star_count: 2}", 2,
         false, false},
        {"winning_team: 1 reason: Forfeit team_results {team_id: 0 star_count: 1}", 1, false, true},
        {"winning_team: 0 reason: Forfeit", 0, true, true},
        // The first result of the team counts.
        {"winning_team: 0 team_results {team_id: 0 star_count: 1} team_results {team_id: 0 star_count: 3}", 1,
         true, false},
        {"winning_team: 1 reason: TurnLimitReached team_results {team_id: 1 star_count: 3}", 0, false, false},
    };
    for (const Case& c : cases) {
        const OutcomeReader::Outcome outcome = reader->OutcomeOf(*FromText<BattleUpdate::BattleEnded>(c.End));
        // The message text is printed with a failure, since the rows have no names.
        EXPECT_EQ(outcome.Stars, c.Stars) << c.End;
        EXPECT_EQ(outcome.Win, c.Win) << c.End;
        EXPECT_EQ(outcome.Quit, c.Quit) << c.End;
    }
}

}  // namespace
}  // namespace Taviolo

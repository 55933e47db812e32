// A challenge's standing and its boards tell one story: the place and the points that the standing gives the
// player, or their club, are those of their row on the board that the challenge's screen loads, and a player
// outside a club has neither a club row nor a club place.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

using testing::IsEmpty;

struct Row {
    bool Found = false;
    int32_t Rank = 0;
    uint64_t Points = 0;
};

template <class Entries, class IsOwn>
Row FindRow(const Entries& entries, IsOwn isOwn) {
    const auto row = std::ranges::find_if(entries, isOwn);
    if (row == entries.end()) {
        return {};
    }
    return {.Found = true, .Rank = row->rank(), .Points = row->current_score()};
}

/// What differs between each standing of the current challenges and the player's rows on their boards.
std::vector<std::string> Differences(World& world) {
    GetCurrentLeaderboardChallengesResponse challenges;
    Answer(world, "get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(), challenges);
    const std::string self = world.Player().id();
    const std::string club = world.Player().club_id();
    std::vector<std::string> findings;
    if (challenges.current_statuses().empty()) {
        findings.emplace_back("no standing to compare");
    }
    for (const LeaderboardChallengeStatus& status : challenges.current_statuses()) {
        LeaderboardChallengeIdentifier run;
        run.set_definition_id(status.challenge_id());
        run.set_start_time(status.start_time());
        const std::string source = "challenge " + std::to_string(status.challenge_id());

        GetLeaderboardChallengeLeaderboardRequest contestRequest;
        *contestRequest.mutable_leaderboard_challenge() = run;
        GetLeaderboardChallengeLeaderboardResponse contest;
        Answer(world, "get_leaderboard_challenge_leaderboard", contestRequest, contest);
        GetLeaderboardChallengeGlobalLeaderboardRequest globalRequest;
        *globalRequest.mutable_leaderboard_challenge() = run;
        GetLeaderboardChallengeGlobalLeaderboardResponse global;
        Answer(world, "get_leaderboard_challenge_global_leaderboard", globalRequest, global);
        GetLeaderboardChallengeClubLeaderboardRequest clubRequest;
        *clubRequest.mutable_leaderboard_challenge() = run;
        GetLeaderboardChallengeClubLeaderboardResponse clubs;
        Answer(world, "get_leaderboard_challenge_club_leaderboard", clubRequest, clubs);

        if (club.empty() && status.has_club_score_info()) {
            findings.push_back(source + ": the standing of a player outside a club has a club score, place " +
                               std::to_string(status.club_score_info().rank()) + " with " +
                               std::to_string(status.club_score_info().points()) + " points");
        }
        const auto isSelf = [&](const PlayerLeaderboardEntry& row) { return row.player().id() == self; };
        const auto isOwnClub = [&](const ClubLeaderboardEntry& row) {
            return !club.empty() && row.id() == club;
        };
        const struct {
            const char* Board;
            const LeaderboardChallengeScoringInfo& Info;
            Row Shown;
        } boards[] = {{"contest group", status.personal_score_info(), FindRow(contest.entries(), isSelf)},
                      {"global", status.global_score_info(), FindRow(global.entries(), isSelf)},
                      {"clubs'", status.club_score_info(), FindRow(clubs.entries(), isOwnClub)}};
        for (const auto& [board, info, shown] : boards) {
            if (!shown.Found) {
                if (info.rank() != 0) {
                    findings.push_back(source + ": the standing places the " + board + " row " +
                                       std::to_string(info.rank()) + ", the board has no such row");
                }
                continue;
            }
            if (shown.Rank != info.rank() || shown.Points != static_cast<uint64_t>(info.points())) {
                findings.push_back(source + ", " + board + " board: the standing says place " +
                                   std::to_string(info.rank()) + " with " + std::to_string(info.points()) +
                                   " points, the board shows place " + std::to_string(shown.Rank) + " with " +
                                   std::to_string(shown.Points));
            }
        }
        // The places of a board fall with its points.
        for (int index = 1; index < clubs.entries_size(); ++index) {
            if (clubs.entries(index).current_score() > clubs.entries(index - 1).current_score()) {
                findings.push_back(source + ": the clubs' board ranks " + clubs.entries(index).id() +
                                   " below a club with fewer points");
            }
        }
    }
    return findings;
}

class BoardStandings : public testing::TestWithParam<bool> {
protected:
    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

/// A player of every feature, in a sample club or in none, who has joined the gale cup and earned points in
/// every challenge once they opened.
TEST_P(BoardStandings, EveryStandingIsThePlayersRowOnItsBoard) {
    const bool inClub = GetParam();
    _server.Edit([&](World& world) {
        world.Player().set_level(60);
        if (inClub) {
            JoinFirstSampleClub(world);
        }
        world.Number(GaleCupJoinedKey()) = 1;
    });
    _clock.Advance(TimeSpan::FromHours(2));
    std::vector<std::string> findings;
    _server.Edit([&](World& world) {
        Grant(world, nullptr, EMBER_POINTS_ID, 120);
        Grant(world, nullptr, ARENA_POINTS_ID, 75);
        findings = Differences(world);
    });
    EXPECT_THAT(findings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sandbox, BoardStandings, testing::Bool(),
                         [](const auto& info) { return info.param ? "InAClub" : "OutsideAClub"; });

/// The arena coins that the arena's and the hill's payouts grant are no standing in the limited-time arena:
/// only its own battles earn its points, and a grant of coins while it runs tells its challenge nothing.
TEST(ArenaStanding, CoinsPaidOutElsewhereLeaveTheArenasStandingAsItWas) {
    constexpr uint64_t ARENA_COINS_ID = 7;
    SteppedClock clock;
    Server server{Folders::Data(), TAVIOLO_BUILD_DIR};
    server.Edit([](World& world) { world.Player().set_level(60); });
    clock.Advance(TimeSpan::FromHours(2));
    const auto arenaPoints = [&server] {
        GetCurrentLeaderboardChallengesResponse challenges;
        server.Edit([&](World& world) {
            Answer(world, "get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(),
                   challenges);
        });
        for (const LeaderboardChallengeStatus& status : challenges.current_statuses()) {
            if (status.challenge_id() == CINDER_ARENA_CHALLENGE_ID) {
                return status.personal_score_info().points();
            }
        }
        ADD_FAILURE() << "the open arena's challenge has no standing";
        return -1;
    };
    const int32_t before = arenaPoints();
    InventoryDelta paid;
    server.Edit([&](World& world) { Grant(world, &paid, ARENA_COINS_ID, 200); });
    EXPECT_THAT(paid.earned_lc_points(), IsEmpty());
    EXPECT_EQ(arenaPoints(), before);
}

}  // namespace
}  // namespace Taviolo::Sandbox

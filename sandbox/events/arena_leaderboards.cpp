// The standings of the challenges: for each its global board and its contest group, of sample
// rivals around the player's points, and its board of clubs.

#include "sandbox/events/arena_leaderboards.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/leaderboard_challenges.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t GLOBAL_TOP_POINTS = 2400;
constexpr uint64_t GLOBAL_POINTS_STEP = 90;
constexpr size_t CONTEST_GROUP_SIZE = 12;
constexpr uint64_t CONTEST_TOP_POINTS = 900;
constexpr uint64_t CONTEST_POINTS_STEP = 70;
constexpr size_t RIVAL_CLUB_COUNT = 6;
constexpr uint64_t CLUB_TOP_POINTS = 18000;
constexpr uint64_t CLUB_POINTS_STEP = 1500;
/// Where the player's club stands among the rival clubs.
constexpr int32_t OWN_CLUB_PLACE = 3;

void RefuseOtherChallenges(const LeaderboardChallengeIdentifier& identifier) {
    CallOutUnless(identifier.definition_id() == CINDER_ARENA_CHALLENGE_ID ||
                      identifier.definition_id() == EMBER_SPRINT_ID ||
                      identifier.definition_id() == GALE_CUP_ID,
                  NotFound, "no such challenge");
}

/// The player's own points in the run: the arena's points item for the arena's challenge, the sprint's and
/// the cup's standings for theirs.
uint64_t PlayerPoints(World& world, const LeaderboardChallengeIdentifier& run) {
    if (run.definition_id() == EMBER_SPRINT_ID) {
        return static_cast<uint64_t>(std::max(EmberSprintPoints(world), 0));
    }
    if (run.definition_id() == GALE_CUP_ID) {
        return static_cast<uint64_t>(ChallengePointsEarned(world, GALE_CUP_ID, run.start_time()));
    }
    return static_cast<uint64_t>(CinderArenaPoints(world));
}

uint64_t RivalPoints(size_t index, uint64_t top, uint64_t step) {
    const uint64_t fall = step * index;
    return fall < top ? top - fall : 0;
}

/// The rivals with falling points and the player among them, ranked from 1.
std::vector<PlayerLeaderboardEntry> Board(World& world, const LeaderboardChallengeIdentifier& run,
                                          bool global) {
    const size_t rivals = global ? RIVAL_COUNT : CONTEST_GROUP_SIZE;
    const uint64_t top = global ? GLOBAL_TOP_POINTS : CONTEST_TOP_POINTS;
    const uint64_t step = global ? GLOBAL_POINTS_STEP : CONTEST_POINTS_STEP;
    std::vector<PlayerLeaderboardEntry> rows;
    for (size_t index = 0; index < rivals; ++index) {
        PlayerLeaderboardEntry& row = rows.emplace_back();
        *row.mutable_player() = Rival(world, index);
        row.set_current_score(RivalPoints(index, top, step));
    }
    PlayerLeaderboardEntry& self = rows.emplace_back();
    *self.mutable_player() = SelfProfile(world);
    self.set_current_score(PlayerPoints(world, run));
    RankByScore(rows);
    return rows;
}

void FillPlayers(World& world, google::protobuf::RepeatedPtrField<PlayerLeaderboardEntry>& entries,
                 const LeaderboardChallengeIdentifier& run, bool global) {
    for (const PlayerLeaderboardEntry& row : Board(world, run, global)) {
        *entries.Add() = row;
    }
}

void GlobalBoard(World& world, const GetLeaderboardChallengeGlobalLeaderboardRequest& request,
                 GetLeaderboardChallengeGlobalLeaderboardResponse& response) {
    RefuseOtherChallenges(request.leaderboard_challenge());
    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
    FillPlayers(world, *response.mutable_entries(), request.leaderboard_challenge(), true);
}
SANDBOX_READ("get_leaderboard_challenge_global_leaderboard", GlobalBoard);

void ContestGroupBoard(World& world, const GetLeaderboardChallengeLeaderboardRequest& request,
                       GetLeaderboardChallengeLeaderboardResponse& response) {
    RefuseOtherChallenges(request.leaderboard_challenge());
    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
    FillPlayers(world, *response.mutable_entries(), request.leaderboard_challenge(), false);
}
SANDBOX_READ("get_leaderboard_challenge_leaderboard", ContestGroupBoard);

/// Clubs of the sandbox's own, whose rows open what their members gave; the player's club, when there is
/// one, stands third with the points that its standing in the challenge holds, between rivals a step above
/// and below it.
void ClubBoard(World& world, const GetLeaderboardChallengeClubLeaderboardRequest& request,
               GetLeaderboardChallengeClubLeaderboardResponse& response) {
    RefuseOtherChallenges(request.leaderboard_challenge());
    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
    const Player& player = world.Player();
    const bool isInClub = !player.club_id().empty();
    const uint64_t ownPoints = isInClub ? PlayerPoints(world, request.leaderboard_challenge()) : 0;
    const auto pointsAt = [&](int32_t place) -> uint64_t {
        if (!isInClub) {
            return RivalPoints(static_cast<size_t>(place - 1), CLUB_TOP_POINTS, CLUB_POINTS_STEP);
        }
        if (place < OWN_CLUB_PLACE) {
            return ownPoints + CLUB_POINTS_STEP * static_cast<uint64_t>(OWN_CLUB_PLACE - place);
        }
        const uint64_t fall = CLUB_POINTS_STEP * static_cast<uint64_t>(place - OWN_CLUB_PLACE);
        return fall < ownPoints ? ownPoints - fall : 0;
    };
    int32_t rank = 0;
    for (const Club& rival : RivalClubs(world, RIVAL_CLUB_COUNT)) {
        if (rank == OWN_CLUB_PLACE - 1 && isInClub) {
            ClubLeaderboardEntry& own = *response.add_entries();
            own.set_id(player.club_id());
            own.set_name(player.club_name());
            own.set_avatar_id(player.club_avatar_id());
            own.set_rank(++rank);
            own.set_current_score(pointsAt(rank));
        }
        ClubLeaderboardEntry& club = *response.add_entries();
        club.set_id(rival.id());
        club.set_name(rival.name());
        club.set_avatar_id(rival.settings().avatar_id());
        club.set_rank(++rank);
        club.set_current_score(pointsAt(rank));
    }
}
SANDBOX_READ("get_leaderboard_challenge_club_leaderboard", ClubBoard);

}  // namespace

int32_t ChallengeBoardPlace(World& world, const LeaderboardChallengeIdentifier& run, bool global) {
    const std::string self = SelfProfile(world).id();
    for (const PlayerLeaderboardEntry& row : Board(world, run, global)) {
        if (row.player().id() == self) {
            return row.rank();
        }
    }
    return 0;
}

int32_t ClubBoardPlace(World& world) {
    return world.Player().club_id().empty() ? 0 : OWN_CLUB_PLACE;
}

namespace {

LeaderboardChallengeIdentifier ArenaRun(World& world) {
    LeaderboardChallengeIdentifier arena;
    arena.set_definition_id(CINDER_ARENA_CHALLENGE_ID);
    arena.set_start_time(CinderArena(world).start_time());
    return arena;
}

}  // namespace

std::vector<PlayerLeaderboardEntry> ArenaGlobalBoard(World& world) {
    return Board(world, ArenaRun(world), true);
}

int32_t ArenaPlace(World& world, LeaderboardChallengeType type) {
    const LeaderboardChallengeIdentifier arena = ArenaRun(world);
    switch (type) {
        case GLOBAL:
            return ChallengeBoardPlace(world, arena, true);
        case PERSONAL:
            return ChallengeBoardPlace(world, arena, false);
        case CLUB:
            return ClubBoardPlace(world);
        default:
            return 0;
    }
}

SANDBOX_FEATURE(LeaderboardChallenge, "get_leaderboard_challenge_global_leaderboard",
                "get_leaderboard_challenge_leaderboard", "get_leaderboard_challenge_club_leaderboard");

}  // namespace Taviolo::Sandbox

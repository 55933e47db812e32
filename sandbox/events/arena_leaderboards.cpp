// The standings of the limited-time arena's challenge: its global board and its contest group, of sample
// rivals around the player's points, and its board of clubs.

#include "sandbox/events/arena_leaderboards.h"

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t GLOBAL_TOP_POINTS = 2400;
constexpr uint64_t GLOBAL_POINTS_STEP = 90;
constexpr size_t CONTEST_GROUP_SIZE = 12;
constexpr uint64_t CONTEST_TOP_POINTS = 900;
constexpr uint64_t CONTEST_POINTS_STEP = 70;
constexpr size_t RIVAL_CLUB_COUNT = 6;
/// Where the player's club stands among the rival clubs.
constexpr int32_t OWN_CLUB_PLACE = 3;

void RefuseOtherChallenges(const LeaderboardChallengeIdentifier& identifier) {
    CallOutUnless(identifier.definition_id() == CINDER_ARENA_CHALLENGE_ID ||
                      identifier.definition_id() == EMBER_SPRINT_ID ||
                      identifier.definition_id() == GALE_CUP_ID,
                  NotFound, "no such challenge");
}

uint64_t PlayerPoints(World& world) {
    return static_cast<uint64_t>(std::max<int64_t>(CountOf(world, ARENA_POINTS_ID), 0));
}

uint64_t RivalPoints(size_t index, uint64_t top, uint64_t step) {
    const uint64_t fall = step * index;
    return fall < top ? top - fall : 0;
}

/// The player's place among the rivals of `FillPlayers`: after every rival with as many points or more.
int32_t PlaceAmong(World& world, size_t rivals, uint64_t top, uint64_t step) {
    const uint64_t points = PlayerPoints(world);
    int32_t place = 1;
    for (size_t index = 0; index < rivals; ++index) {
        place += RivalPoints(index, top, step) >= points ? 1 : 0;
    }
    return place;
}

/// The rivals with falling points and the player among them, ranked from 1.
void FillPlayers(World& world, google::protobuf::RepeatedPtrField<PlayerLeaderboardEntry>& entries,
                 size_t rivals, uint64_t top, uint64_t step) {
    std::vector<PlayerLeaderboardEntry> rows;
    for (size_t index = 0; index < rivals; ++index) {
        PlayerLeaderboardEntry& row = rows.emplace_back();
        *row.mutable_player() = Rival(world, index);
        row.set_current_score(RivalPoints(index, top, step));
    }
    PlayerLeaderboardEntry& self = rows.emplace_back();
    *self.mutable_player() = SelfProfile(world);
    self.set_current_score(PlayerPoints(world));
    std::ranges::stable_sort(rows, [](const auto& left, const auto& right) {
        return left.current_score() > right.current_score();
    });
    int32_t rank = 0;
    for (PlayerLeaderboardEntry& row : rows) {
        row.set_rank(++rank);
        *entries.Add() = row;
    }
}

void GlobalBoard(World& world, const GetLeaderboardChallengeGlobalLeaderboardRequest& request,
                 GetLeaderboardChallengeGlobalLeaderboardResponse& response) {
    RefuseOtherChallenges(request.leaderboard_challenge());
    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
    FillPlayers(world, *response.mutable_entries(), RIVAL_COUNT, GLOBAL_TOP_POINTS, GLOBAL_POINTS_STEP);
}
SANDBOX_READ("get_leaderboard_challenge_global_leaderboard", GlobalBoard);

void ContestGroupBoard(World& world, const GetLeaderboardChallengeLeaderboardRequest& request,
                       GetLeaderboardChallengeLeaderboardResponse& response) {
    RefuseOtherChallenges(request.leaderboard_challenge());
    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
    FillPlayers(world, *response.mutable_entries(), CONTEST_GROUP_SIZE, CONTEST_TOP_POINTS,
                CONTEST_POINTS_STEP);
}
SANDBOX_READ("get_leaderboard_challenge_leaderboard", ContestGroupBoard);

/// Clubs of the sandbox's own, whose rows open what their members gave; the player's club, when there is
/// one, stands third.
void ClubBoard(World& world, const GetLeaderboardChallengeClubLeaderboardRequest& request,
               GetLeaderboardChallengeClubLeaderboardResponse& response) {
    RefuseOtherChallenges(request.leaderboard_challenge());
    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
    const Player& player = world.Player();
    int32_t rank = 0;
    uint64_t points = 18000;
    for (const Club& rival : RivalClubs(world, RIVAL_CLUB_COUNT)) {
        if (rank == OWN_CLUB_PLACE - 1 && !player.club_id().empty()) {
            ClubLeaderboardEntry& own = *response.add_entries();
            own.set_id(player.club_id());
            own.set_name(player.club_name());
            own.set_avatar_id(player.club_avatar_id());
            own.set_current_score(points);
            own.set_rank(++rank);
            points -= 1500;
        }
        ClubLeaderboardEntry& club = *response.add_entries();
        club.set_id(rival.id());
        club.set_name(rival.name());
        club.set_avatar_id(rival.settings().avatar_id());
        club.set_current_score(points);
        club.set_rank(++rank);
        points -= 1500;
    }
}
SANDBOX_READ("get_leaderboard_challenge_club_leaderboard", ClubBoard);

}  // namespace

int32_t ArenaPlace(World& world, LeaderboardChallengeType type) {
    switch (type) {
        case GLOBAL:
            return PlaceAmong(world, RIVAL_COUNT, GLOBAL_TOP_POINTS, GLOBAL_POINTS_STEP);
        case PERSONAL:
            return PlaceAmong(world, CONTEST_GROUP_SIZE, CONTEST_TOP_POINTS, CONTEST_POINTS_STEP);
        case CLUB:
            return world.Player().club_id().empty() ? 0 : OWN_CLUB_PLACE;
        default:
            return 0;
    }
}

}  // namespace Taviolo::Sandbox

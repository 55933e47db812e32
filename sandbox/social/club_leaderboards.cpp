// The club leaderboards: the sample clubs ranked by raid points and by dungeon floors, the player's own club
// by the floor that it has reached, and the player's club mates by the floors each has reached. The boards
// are read from the sample clubs as they stand.

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/social/club_dungeon.h"

namespace Taviolo::Sandbox {
namespace {

/// Where the club search keeps the sample clubs, with the player's own among them.
const std::string CLUBS_RECORD = "clubs.all";
constexpr size_t BOARD_SIZE = 12;
constexpr uint64_t RAID_TOP_SCORE = 48000;
constexpr uint64_t RAID_SCORE_STEP = 3100;
/// The regional boards rank a few of the clubs only.
constexpr size_t REGIONAL_STRIDE = 2;
constexpr uint64_t DUNGEON_TOP_FLOORS = 10;
constexpr int32_t RANK_DELTAS[] = {0, -2, 1, 0, -1, 3, 0, 2, -3, 0, 1, -1};

std::vector<const Club*> RankedClubs(World& world, size_t stride) {
    std::vector<const Club*> clubs;
    if (!world.HasRecord(CLUBS_RECORD)) {
        return clubs;
    }
    const auto& all = world.Record<FilterClubsResponse>(CLUBS_RECORD).clubs();
    for (int index = 0; index < all.size() && clubs.size() < BOARD_SIZE; index += static_cast<int>(stride)) {
        clubs.push_back(&all.Get(index));
    }
    return clubs;
}

void AddEntries(const std::vector<const Club*>& clubs, uint64_t topScore, uint64_t step,
                google::protobuf::RepeatedPtrField<ClubLeaderboardEntry>& entries) {
    for (size_t place = 0; place < clubs.size(); ++place) {
        const Club& club = *clubs[place];
        ClubLeaderboardEntry& entry = *entries.Add();
        entry.set_id(club.id());
        entry.set_name(club.name());
        entry.set_avatar_id(club.settings().avatar_id());
        entry.set_current_score(topScore > step * place ? topScore - step * place : 0);
        entry.set_rank_delta(RANK_DELTAS[place % std::size(RANK_DELTAS)]);
        entry.set_rank(static_cast<int32_t>(place + 1));
    }
}

void RaidLeaderboard(World& world, const GetRaidLeaderboardRequest& request,
                     GetRaidLeaderboardResponse& response) {
    const uint64_t top = request.raid_id() == 0 ? RAID_TOP_SCORE : RAID_TOP_SCORE / 2;
    AddEntries(RankedClubs(world, request.regional() ? REGIONAL_STRIDE : 1), top, RAID_SCORE_STEP,
               *response.mutable_leaderboard());
    response.set_leaderboard_expiry_time(world.DayEnd());
}
SANDBOX_READ("get_raid_leaderboard", RaidLeaderboard);

void ClubDungeonLeaderboard(World& world, const ClubLeaderboardRequest& request,
                            ClubLeaderboardResponse& response) {
    CallOutUnless(request.type() == CLUB_LEADERBOARD_TYPE_DUNGEON, BadRequest, "no such board");
    response.set_type(request.type());
    auto& entries = *response.mutable_entries();
    AddEntries(RankedClubs(world, 1), DUNGEON_TOP_FLOORS, 1, entries);
    // The player's club stands on the board by the floor that it has reached, as its dungeon shows it.
    const std::string& clubId = world.Player().club_id();
    const auto own = std::ranges::find_if(
        entries, [&](const ClubLeaderboardEntry& entry) { return !clubId.empty() && entry.id() == clubId; });
    if (own == entries.end()) {
        return;
    }
    own->set_current_score(ClubsFurthestFloor(world));
    std::ranges::stable_sort(entries, std::ranges::greater{}, &ClubLeaderboardEntry::current_score);
    for (int place = 0; place < entries.size(); ++place) {
        entries[place].set_rank(place + 1);
    }
}
SANDBOX_READ("club_leaderboard", ClubDungeonLeaderboard);

/// The player's club mates by floors reached, the player among them.
void ClubMemberLeaderboard(World& world, const ClubMemberLeaderboardRequest& request,
                           ClubMemberLeaderboardResponse& response) {
    CallOutUnless(request.type() == CLUB_MEMBER_LEADERBOARD_TYPE_DUNGEON, BadRequest, "no such board");
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    response.set_type(request.type());
    if (!world.HasRecord(CLUBS_RECORD)) {
        return;
    }
    const auto& clubs = world.Record<FilterClubsResponse>(CLUBS_RECORD).clubs();
    const auto club =
        std::ranges::find_if(clubs, [&](const Club& each) { return each.id() == world.Player().club_id(); });
    if (club == clubs.end()) {
        return;
    }
    int32_t rank = 0;
    for (const ClubRosterEntry& member : club->roster()) {
        PlayerLeaderboardEntry& entry = *response.add_entries();
        *entry.mutable_player() = member.player();
        entry.set_current_score(static_cast<uint64_t>(std::max(1, 4 - rank)));
        entry.set_rank(++rank);
    }
}
SANDBOX_READ("club_member_leaderboard", ClubMemberLeaderboard);

}  // namespace
SANDBOX_FEATURE(Clubs, "get_raid_leaderboard", "club_leaderboard", "club_member_leaderboard");

}  // namespace Taviolo::Sandbox

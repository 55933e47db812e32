/*
 * Turns three kinds of challenge leaderboard reply into one kind of action. Each handler drops a
 * cached reply and passes a fresh one to AnnounceBoard with the type of its board. AnnounceBoard
 * picks a RowOf overload by the type of the entry, so players and clubs end up in the same row
 * struct.
 */
#include "net/services/leaderboard_service.h"

#include "framework/dispatch/dispatch_system.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"

namespace Serverproto {

using namespace Taviolo;

namespace {

// Club name and role come from the player's own profile. IsClub is not named here and keeps its
// default.
LeaderboardChallengeEntry RowOf(const PlayerLeaderboardEntry& entry) {
    const PlayerProfileSimple& player = entry.player();
    return {.Rank = static_cast<int32_t>(entry.rank()),
            .Score = entry.current_score(),
            .Id = player.id(),
            .Level = player.level(),
            .PrimaryName = player.username(),
            .SecondaryName = player.club_name(),
            .IsClubLeader = player.club_role() == LEADER_ROLE,
            .AvatarId = player.avatar_id(),
            .FrameId = player.frame_id()};
}

// Level, SecondaryName, IsClubLeader and FrameId keep their defaults. IsClub tells a reader of the
// row that Id is a club's.
LeaderboardChallengeEntry RowOf(const ClubLeaderboardEntry& entry) {
    return {.Rank = static_cast<int32_t>(entry.rank()),
            .Score = entry.current_score(),
            .Id = entry.id(),
            .PrimaryName = entry.name(),
            .AvatarId = entry.avatar_id(),
            .IsClub = true};
}

// The entry type of Response needs a RowOf overload, or the call does not compile.
template <class Response>
void AnnounceBoard(DispatchSystem& bus, const Response& response, LeaderboardChallengeTypes type) {
    DLeaderboardChallengeLeaderboardLoadedAction board{
        .LeaderboardChallengeID = response.leaderboard_challenge().definition_id(),
        .Type = type,
        .StartTime = response.leaderboard_challenge().start_time()};
    // Rows keep the order of the reply, as nothing sorts them by rank here. A reply without
    // entries still announces a board, with no rows.
    for (const auto& entry : response.entries()) {
        board.Leaderboard.push_back(RowOf(entry));
    }
    bus.Dispatch(board);
}

}  // namespace

void LeaderboardService::GetLeaderboardChallengeLeaderboardServiceSuccess(
    const Message<GetLeaderboardChallengeLeaderboardResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        AnnounceBoard(*_dispatchSystem, *response, LeaderboardChallengeTypes::Personal);
    }
}

void LeaderboardService::GetLeaderboardChallengeClubLeaderboardServiceSuccess(
    const Message<GetLeaderboardChallengeClubLeaderboardResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        AnnounceBoard(*_dispatchSystem, *response, LeaderboardChallengeTypes::ClubGlobal);
    }
}

void LeaderboardService::GetLeaderboardChallengeGlobalLeaderboardServiceSuccess(
    const Message<GetLeaderboardChallengeGlobalLeaderboardResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        AnnounceBoard(*_dispatchSystem, *response, LeaderboardChallengeTypes::Global);
    }
}

}  // namespace Serverproto

#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Which board the club leaderboard shows. The raid boards are the first four; 1 and 3 are regional.
enum class ClubLeaderboardType : int32_t {
    OverallRaidsGlobal = 0,
    OverallRaidsRegional = 1,
    SpecificRaidGlobal = 2,
    SpecificRaidRegional = 3,
    ClubDungeon = 4,
    ClubDungeonMembers = 5,
    Expedition = 6,
};

inline bool IsRaidBoard(ClubLeaderboardType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 3;
}

inline bool IsRegionalBoard(ClubLeaderboardType type) {
    return type == ClubLeaderboardType::OverallRaidsRegional ||
           type == ClubLeaderboardType::SpecificRaidRegional;
}

/// A board's tab was tapped.
struct DCLubLeaderboardTabAction {
    ClubLeaderboardType LeaderboardType{};
    uint64_t LeaderboardContextId = 0;
};

/// A club's row was tapped, or the first row of a new board came in.
struct DClubLeaderboardListItemAction {
    Message<Serverproto::ClubLeaderboardEntry> Entry;
};

/// The buttons to the selected club's page and the selected player's profile.
struct DClubLeaderboardViewAction {
    enum class Type : int32_t { GoToClubProfile = 0, GoToPlayerProfile = 1 };

    Type ActionType{};
    Message<Serverproto::Club> Club;
    Message<Serverproto::PlayerProfileSimple> PlayerProfile;
};

/// The my-club button, for the selected board.
struct DClubLeaderboardViewMyClubAction {
    ClubLeaderboardType LeaderboardType{};
    uint64_t LeaderboardContextId = 0;
};

}  // namespace Taviolo

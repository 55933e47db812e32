#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_entry.h"

namespace Taviolo {

struct DLeaderboardChallengeDefinitionsLoadedAction {
    std::vector<Message<Serverproto::LeaderboardChallengeDefinition>> Definitions{};
    std::vector<Message<Serverproto::LeaderboardChallengeStatus>> Statuses{};
};

/// The rows of one board, in the server's order.
struct DLeaderboardChallengeLeaderboardLoadedAction {
    uint64_t LeaderboardChallengeID = 0;
    LeaderboardChallengeTypes Type{};
    uint64_t StartTime = 0;
    std::vector<LeaderboardChallengeEntry> Leaderboard{};
};

/// Shown as a toast.
struct DLeaderboardChallengePointsEarnedAction {
    int64_t EarnedCount = 0;
    uint64_t ChallengeID = 0;
    uint64_t StartTime = 0;
    bool RankIncreased = false;
};

/// A row of a board was tapped: the player or club it stands for.
struct DLeaderboardChallengeShowTargetAction {
    std::string ID{};
    bool IsClub = false;
};

/// A home reply has brought the current challenges.
struct DLeaderboardChallengesUpdatedAction {};

}  // namespace Taviolo

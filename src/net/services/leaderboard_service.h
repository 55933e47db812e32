#pragma once

#include "net/stubs/leaderboard_service_stub.h"

namespace Serverproto {

/// Player and club rankings. The boards of a challenge are turned into rows for display.
class LeaderboardService final : public ALeaderboardService {
private:
    void GetLeaderboardChallengeLeaderboardServiceSuccess(
        const Message<GetLeaderboardChallengeLeaderboardResponse>& response, bool isCachedResponse) override;
    void GetLeaderboardChallengeClubLeaderboardServiceSuccess(
        const Message<GetLeaderboardChallengeClubLeaderboardResponse>& response,
        bool isCachedResponse) override;
    void GetLeaderboardChallengeGlobalLeaderboardServiceSuccess(
        const Message<GetLeaderboardChallengeGlobalLeaderboardResponse>& response,
        bool isCachedResponse) override;
};

}  // namespace Serverproto

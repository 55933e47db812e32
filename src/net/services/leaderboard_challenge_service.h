#pragma once

#include "net/stubs/leaderboard_challenge_service_stub.h"

namespace Serverproto {

/// The current leaderboard challenges and their activation.
class LeaderboardChallengeService final : public ALeaderboardChallengeService {
private:
    void GetCurrentLeaderboardChallengesServiceSuccess(
        const Message<GetCurrentLeaderboardChallengesResponse>& response, bool isCachedResponse) override;
};

}  // namespace Serverproto

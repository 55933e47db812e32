#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// The client asks as soon as any reward arrives. No challenge is running.
void GetCurrentLeaderboardChallenges(World&, const GetCurrentLeaderboardChallengesRequest&,
                                     GetCurrentLeaderboardChallengesResponse&) {}
SANDBOX_RPC("get_current_leaderboard_challenges", GetCurrentLeaderboardChallenges);

}  // namespace
}  // namespace Taviolo::Sandbox

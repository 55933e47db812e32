/*
 * Turns a fresh reply about the current leaderboard challenges into one dispatched action that
 * carries definitions and statuses together, then hands on the reply's inventory delta. A cached
 * reply stops before both steps.
 */
#include "net/services/leaderboard_challenge_service.h"

#include "framework/dispatch/dispatch_system.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"

namespace Serverproto {

using namespace Taviolo;

void LeaderboardChallengeService::GetCurrentLeaderboardChallengesServiceSuccess(
    const Message<GetCurrentLeaderboardChallengesResponse>& response, bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    _dispatchSystem->Dispatch(DLeaderboardChallengeDefinitionsLoadedAction{
        ShareAll(response->leaderboard_challenges()), ShareAll(response->current_statuses())});
    HandleInventoryDelta(response->inv_delta());
}

}  // namespace Serverproto

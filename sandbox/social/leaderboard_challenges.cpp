#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"

namespace Taviolo::Sandbox {
namespace {

/// The challenges that the schedule runs now, with the player's statuses. The client asks as soon as any
/// reward arrives, and whenever a screen meets an arena whose challenge it does not know.
void GetCurrentLeaderboardChallenges(World& world, const GetCurrentLeaderboardChallengesRequest&,
                                     GetCurrentLeaderboardChallengesResponse& response) {
    GetScheduledEventsResponse schedule;
    FillScheduledEvents(world, schedule);
    *response.mutable_leaderboard_challenges() = schedule.lc_definitions();
    *response.mutable_current_statuses() = schedule.lc_statuses();
}
SANDBOX_RPC("get_current_leaderboard_challenges", GetCurrentLeaderboardChallenges);

}  // namespace
}  // namespace Taviolo::Sandbox

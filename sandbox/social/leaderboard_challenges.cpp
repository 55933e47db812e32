#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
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
SANDBOX_READ("get_current_leaderboard_challenges", GetCurrentLeaderboardChallenges);

/// Joins the player to the gale cup, the one sample challenge that asks for it. Joining again changes
/// nothing.
void ActivateLeaderboardChallenge(World& world, const ActivateLeaderboardChallengeRequest& request,
                                  ActivateLeaderboardChallengeResponse&) {
    const LeaderboardChallengeDefinition cup = GaleCup(world);
    CallOutUnless(request.challenge_id().definition_id() == cup.definition_id() &&
                      request.challenge_id().start_time() == cup.start_time(),
                  NotFound, "no such challenge to join");
    CallOutUnless(request.end_time() == cup.cooldown_end_time(), BadRequest,
                  "the challenge ends at another time");
    world.Number(GaleCupJoinedKey()) = 1;
}
SANDBOX_CHANGE("activate_leaderboard_challenge", ActivateLeaderboardChallenge);

}  // namespace
}  // namespace Taviolo::Sandbox

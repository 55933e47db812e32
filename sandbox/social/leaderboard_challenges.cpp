// The leaderboard challenges on the server side: the ones that run, joining the cup, and the points that the
// player earns in them.

#include "sandbox/social/leaderboard_challenges.h"

#include <algorithm>
#include <limits>
#include <string>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"

namespace Taviolo::Sandbox {
namespace {

std::string EarnedKey(uint64_t definitionId, uint64_t startTime) {
    return "lc.earned." + std::to_string(definitionId) + "@" + std::to_string(startTime);
}

void Tell(InventoryDelta* delta, uint64_t definitionId, uint64_t startTime, int64_t count) {
    if (delta != nullptr) {
        EarnedLeaderboardChallengePoints& earned = *delta->add_earned_lc_points();
        earned.set_challenge_id(definitionId);
        earned.set_start_time(startTime);
        earned.set_earned_points(count);
    }
}

void Earn(World& world, InventoryDelta* delta, uint64_t definitionId, uint64_t startTime, int64_t count) {
    world.Number(EarnedKey(definitionId, startTime)) += count;
    Tell(delta, definitionId, startTime, count);
}

/// The sprint counts every festival point that the player earns while it runs, in battle or anywhere else,
/// and so does the cup once the player has joined it and it has opened. The arena's challenge counts the
/// arena points that its battles earn while its run lasts: the points item is its standing, so the answer
/// only tells them. The answer that grants the points tells the challenges' points too.
void EarnChallengePoints(World& world, InventoryDelta* delta, uint64_t itemId, int64_t count) {
    if (count <= 0) {
        return;
    }
    if (itemId == ARENA_POINTS_ID) {
        const LeaderboardChallengeDefinition arena = CinderArenaChallenge(world);
        if (arena.start_time() <= world.Now() && world.Now() <= arena.end_time()) {
            Tell(delta, CINDER_ARENA_CHALLENGE_ID, arena.start_time(), count);
        }
        return;
    }
    if (itemId != EMBER_POINTS_ID) {
        return;
    }
    Earn(world, delta, EMBER_SPRINT_ID, EmberSprintStart(world), count);
    if (world.Number(GaleCupJoinedKey()) != 0) {
        const LeaderboardChallengeDefinition cup = GaleCup(world);
        if (cup.start_time() <= world.Now() && world.Now() <= cup.end_time()) {
            Earn(world, delta, GALE_CUP_ID, cup.start_time(), count);
        }
    }
}
const EarningRegistration CHALLENGE_POINTS{&EarnChallengePoints};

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

/// Joins the player to the gale cup, the one sample challenge that asks for it, while it runs. Joining again
/// changes nothing.
void ActivateLeaderboardChallenge(World& world, const ActivateLeaderboardChallengeRequest& request,
                                  ActivateLeaderboardChallengeResponse&) {
    const LeaderboardChallengeDefinition cup = GaleCup(world);
    CallOutUnless(request.challenge_id().definition_id() == cup.definition_id() &&
                      request.challenge_id().start_time() == cup.start_time(),
                  NotFound, "no such challenge to join");
    CallOutUnless(request.end_time() == cup.cooldown_end_time(), BadRequest,
                  "the challenge ends at another time");
    // A row shown just before the cup opened or closed may still ask.
    RefuseUnless(cup.start_time() <= world.Now() && world.Now() <= cup.end_time(), BadRequest,
                 "the challenge is not running");
    world.Number(GaleCupJoinedKey()) = 1;
}
SANDBOX_CHANGE("activate_leaderboard_challenge", ActivateLeaderboardChallenge);

}  // namespace

int32_t ChallengePointsEarned(World& world, uint64_t definitionId, uint64_t startTime) {
    const int64_t earned = world.Number(EarnedKey(definitionId, startTime));
    return static_cast<int32_t>(std::clamp<int64_t>(earned, 0, std::numeric_limits<int32_t>::max()));
}

SANDBOX_FEATURE(LeaderboardChallenge, "activate_leaderboard_challenge");

}  // namespace Taviolo::Sandbox

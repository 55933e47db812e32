/*
 * Spreads replies about events to the areas that follow them: events, towers, milestone rewards
 * and leaderboard challenges. The schedule reply feeds all four in a fixed order, while the
 * smaller replies update statuses, the inventory or the reward table. Cached replies are skipped
 * for the schedule and for the reward table; the other handlers act on them as on fresh ones.
 */
#include "net/services/event_service.h"

#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "pve/tower/model/tower_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"

namespace Serverproto {

using namespace Taviolo;

void EventService::GetScheduledEventsServiceSuccess(const Message<GetScheduledEventsResponse>& response,
                                                    bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // The event lists go out before the tower statuses. Keep that order, so that a listener can
    // look up the event a status belongs to.
    _dispatchSystem->Dispatch(DScheduledEventListUpdatedAction{
        .EventGroups = ShareAll(response->event_groups()),
        .Events = ShareAll(response->scheduled_events()),
        .TowerEvents = ShareAll(response->tower_events()),
        .LimitedTimeArenas = ShareAll(response->limited_time_arenas()),
        .MilestoneRewardStatuses = ShareAll(response->milestone_reward_statuses())});
    for (const auto& status : ShareAll(response->tower_event_statuses())) {
        _dispatchSystem->Dispatch(DTowerStatusUpdatedAction{status});
    }
    // There is no presence check here, so the helper is called even when the reply resolved no
    // rewards.
    HandleResolvedMilestoneRewards(response->resolved_milestone_rewards(),
                                   response->expired_milestone_rewards());
    // Definitions and statuses travel in one action, so a listener gets both at once.
    _dispatchSystem->Dispatch(DLeaderboardChallengeDefinitionsLoadedAction{
        ShareAll(response->lc_definitions()), ShareAll(response->lc_statuses())});
}

void EventService::RefreshBattleLimitServiceSuccess(const Message<RefreshEventBattleLimitResponse>& response,
                                                    bool) {
    HandleInventoryDelta(response->inventory_delta());
    // A reply without a status leaves the known one alone instead of overwriting it with default
    // values.
    if (response->has_status()) {
        UpdateEventStatus(response->status());
    }
}

void EventService::GetEventStatusServiceSuccess(const Message<GetEventStatusResponse>& response, bool) {
    // Entries are applied one by one: an event missing from the list isn't touched, and an empty
    // list changes nothing.
    for (const EventStatus& status : response->statuses()) {
        UpdateEventStatus(status);
    }
}

void EventService::ActivateEventGroupServiceSuccess(const Message<ActivateEventGroupResponse>& response,
                                                    bool) {
    HandleInventoryDelta(response->inventory_delta());
    // Activating a group may return several tower statuses, which take the same path as those of
    // the schedule.
    for (const auto& status : ShareAll(response->tower_event_statuses())) {
        _dispatchSystem->Dispatch(DTowerStatusUpdatedAction{status});
    }
}

void EventService::ClaimEventRewardChestServiceSuccess(const Message<ClaimEventRewardChestResponse>& response,
                                                       bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void EventService::GetEventMilestoneRewardsServiceSuccess(
    const Message<GetEventMilestoneRewardsResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DEventMilestoneRewardTableFetchedAction{response});
    }
}

void EventService::ClaimEventMilestoneRewardServiceSuccess(
    const Message<ClaimEventMilestoneRewardResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

}  // namespace Serverproto

/*
 * Turns raid replies into dispatched actions and inventory changes. Starting, restarting and
 * forfeiting a raid share one action for a single raid's status, while the status fetch sends a
 * whole list through another. Rewards that wait are first listed and later claimed, in two
 * separate replies.
 */
#include "net/services/raid_service.h"

#include "events/model/event_actions.h"
#include "events/raid/model/raid_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "net/proto_util.h"

namespace Serverproto {

using namespace Taviolo;

void RaidService::GetScheduledRaidsServiceSuccess(const Message<GetScheduledRaidsResponse>& response,
                                                  bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DRaidDefinitionsLoadedAction{ShareAll(response->raids())});
    }
}

void RaidService::GetRaidStatusServiceSuccess(const Message<GetRaidStatusResponse>& response,
                                              bool isCachedResponse) {
    // The rewards in a cached reply were granted when it was fresh.
    if (isCachedResponse) {
        return;
    }
    // The reply's should_replace_cache() is passed on as it came; this class does not act on it.
    _dispatchSystem->Dispatch(
        DRaidStatusesLoadedAction{ShareAll(response->raid_status()), response->should_replace_cache()});
    // An unset delta would read as a default message, and the milestone action would go out with
    // no gains in it. The check prevents that.
    if (response->has_inventory_delta()) {
        HandleInventoryDelta(response->inventory_delta());
        _dispatchSystem->Dispatch(
            DEventMilestoneRewardsResolvedAction{ProtoUtil::CopyGains(response->inventory_delta())});
    }
}

void RaidService::StartRaidServiceSuccess(const Message<StartRaidResponse>& response, bool isCachedResponse) {
    HandleInventoryDelta(response->inventory_delta());
    // The status is optional in the reply, so without has_status() an unset one would be passed on
    // as if it were real.
    if (!isCachedResponse && response->has_status()) {
        _dispatchSystem->Dispatch(DRaidStatusLoadedAction{Share(response->status())});
    }
}

// The field is raid_status() here and status() in the start reply. Both end in the same action, so
// listeners need not care whether the raid was started or restarted.
void RaidService::RestartRaidServiceSuccess(const Message<RestartRaidResponse>& response,
                                            bool isCachedResponse) {
    if (!isCachedResponse && response->has_raid_status()) {
        _dispatchSystem->Dispatch(DRaidStatusLoadedAction{Share(response->raid_status())});
    }
}

// Only lists the rewards; they reach the inventory through ClaimPendingRaidRewardServiceSuccess.
void RaidService::GetPendingRaidRewardsServiceSuccess(const Message<GetPendingRewardsResponse>& response,
                                                      bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DRaidPendingRewardsLoadedAction{ShareAll(response->pending_rewards())});
    }
}

void RaidService::ClaimPendingRaidRewardServiceSuccess(const Message<ClaimRewardResponse>& response,
                                                       bool isCachedResponse) {
    if (!isCachedResponse) {
        // No action follows, so the list of pending rewards announced earlier is not updated from
        // here.
        HandleInventoryDelta(response->inventory_delta());
    }
}

void RaidService::ForfeitRaidServiceSuccess(const Message<ForfeitRaidResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // The delta above is handled even when the reply brings no status.
    if (response->has_raid_status()) {
        _dispatchSystem->Dispatch(DRaidStatusLoadedAction{Share(response->raid_status())});
    }
}

void RaidService::GetRaidTiersStatusServiceSuccess(const Message<GetRaidTiersStatusResponse>& response,
                                                   bool isCachedResponse) {
    if (!isCachedResponse && response->has_status()) {
        // The status of the tiers has an action of its own, apart from that of a single raid.
        _dispatchSystem->Dispatch(DRaidTiersStatusLoadedAction{Share(response->status())});
    }
}

}  // namespace Serverproto

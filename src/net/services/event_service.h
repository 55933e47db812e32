/*
 * Declares what happens after event calls succeed: schedules and statuses are passed on, and paid
 * or claimed changes go to the inventory. The handlers are private overrides, reached through the
 * base class.
 */
#pragma once

#include "net/stubs/event_service_stub.h"

namespace Serverproto {

/// Daily and scheduled events, their chests and their milestones.
class EventService final : public AEventService {
private:
    // Skips a cached reply, which would otherwise bring its resolved milestone rewards in again
    // along with the events.
    void GetScheduledEventsServiceSuccess(const Message<GetScheduledEventsResponse>& response,
                                          bool isCachedResponse) override;
    void RefreshBattleLimitServiceSuccess(const Message<RefreshEventBattleLimitResponse>& response,
                                          bool isCachedResponse) override;
    // Touches just the events that the reply lists.
    void GetEventStatusServiceSuccess(const Message<GetEventStatusResponse>& response,
                                      bool isCachedResponse) override;
    void ActivateEventGroupServiceSuccess(const Message<ActivateEventGroupResponse>& response,
                                          bool isCachedResponse) override;
    void ClaimEventRewardChestServiceSuccess(const Message<ClaimEventRewardChestResponse>& response,
                                             bool isCachedResponse) override;
    // Passes the whole reply on, unless it is cached.
    void GetEventMilestoneRewardsServiceSuccess(const Message<GetEventMilestoneRewardsResponse>& response,
                                                bool isCachedResponse) override;
    void ClaimEventMilestoneRewardServiceSuccess(const Message<ClaimEventMilestoneRewardResponse>& response,
                                                 bool isCachedResponse) override;
};

}  // namespace Serverproto

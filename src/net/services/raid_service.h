/*
 * Declares the reactions to raid replies as private overrides, which code outside reaches through
 * ARaidService. The class keeps no raid state: what a reply holds is dispatched or goes to the
 * inventory.
 */
#pragma once

#include "net/stubs/raid_service_stub.h"

namespace Serverproto {

/// The club's raids: their schedule, status, rewards and leaderboards.
class RaidService final : public ARaidService {
private:
    void GetScheduledRaidsServiceSuccess(const Message<GetScheduledRaidsResponse>& response,
                                         bool isCachedResponse) override;
    // The one handler here that also announces milestone rewards, and only if the reply carries an
    // inventory delta.
    void GetRaidStatusServiceSuccess(const Message<GetRaidStatusResponse>& response,
                                     bool isCachedResponse) override;
    void StartRaidServiceSuccess(const Message<StartRaidResponse>& response, bool isCachedResponse) override;
    void RestartRaidServiceSuccess(const Message<RestartRaidResponse>& response,
                                   bool isCachedResponse) override;
    // Announces what can be claimed without granting it; the claim below does the granting.
    void GetPendingRaidRewardsServiceSuccess(const Message<GetPendingRewardsResponse>& response,
                                             bool isCachedResponse) override;
    void ClaimPendingRaidRewardServiceSuccess(const Message<ClaimRewardResponse>& response,
                                              bool isCachedResponse) override;
    void ForfeitRaidServiceSuccess(const Message<ForfeitRaidResponse>& response,
                                   bool isCachedResponse) override;
    // Skips a reply that is cached or has no status.
    void GetRaidTiersStatusServiceSuccess(const Message<GetRaidTiersStatusResponse>& response,
                                          bool isCachedResponse) override;
};

}  // namespace Serverproto

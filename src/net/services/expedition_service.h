/*
 * Declares the handlers for the expedition's calls and the one helper two of them share. The base
 * class calls these private overrides when a call succeeds.
 */
#pragma once

#include "net/stubs/expedition_service_stub.h"

namespace Serverproto {

/// The club's expedition: its floors, rooms and rewards. A cached reply changes nothing.
class ExpeditionService final : public AExpeditionService {
private:
    void GetExpeditionDefinitionServiceSuccess(const Message<ExpeditionDefinitionResponse>& response,
                                               bool isCachedResponse) override;
    // Sends the units' status even if the reply has no status; the full status is sent when
    // present.
    void GetExpeditionStatusServiceSuccess(const Message<ExpeditionStatusResponse>& response,
                                           bool isCachedResponse) override;
    void StartExpeditionServiceSuccess(const Message<StartExpeditionResponse>& response,
                                       bool isCachedResponse) override;
    void GetFloorLayoutServiceSuccess(const Message<ExpeditionFloorLayoutResponse>& response,
                                      bool isCachedResponse) override;
    // The board changes if the reply both flags a change and brings the new layout.
    void DeployUnitsServiceSuccess(const Message<ExpeditionDeployUnitsResponse>& response,
                                   bool isCachedResponse) override;
    void ClaimChestRoomServiceSuccess(const Message<ExpeditionClaimChestRoomResponse>& response,
                                      bool isCachedResponse) override;
    void ClaimRewardServiceSuccess(const Message<ExpeditionClaimRewardResponse>& response,
                                   bool isCachedResponse) override;
    void GetExpeditionProgressServiceSuccess(const Message<ExpeditionProgressResponse>& response,
                                             bool isCachedResponse) override;

    // There is no cached flag here, so callers must turn cached replies away first, or the rewards
    // would be applied again. A status without reward items is ignored.
    void HandleStatusMilestoneRewards(const ExpeditionStatus& status);
};

}  // namespace Serverproto

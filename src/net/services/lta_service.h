/*
 * Declares private overrides, so code outside reaches the handlers through
 * ALimitedTimeArenaService. The class adds no state of its own.
 */
#pragma once

#include "net/stubs/limited_time_arena_service_stub.h"

namespace Serverproto {

/// Limited-time arenas, apart from their battles. A cached reply changes nothing.
class LtaService final : public ALimitedTimeArenaService {
private:
    // Announces the arenas themselves; their statuses come in a separate reply.
    void GetCurrentLimitedTimeArenasServiceSuccess(
        const Message<GetCurrentLimitedTimeArenasResponse>& response, bool isCachedResponse) override;
    void GetLimitedTimeArenaStatusesServiceSuccess(
        const Message<GetLimitedTimeArenaStatusesResponse>& response, bool isCachedResponse) override;
    // Handles the inventory delta, then announces the stamina together with the arena's id.
    void RefreshUnitsStaminaServiceSuccess(const Message<RefreshUnitsStaminaResponse>& response,
                                           bool isCachedResponse) override;
    void LimitedTimeArenaRegistrationServiceSuccess(
        const Message<LimitedTimeArenaRegistrationResponse>& response, bool isCachedResponse) override;
    // Changes the inventory and dispatches no action, as does the handler for a rewards increase
    // below.
    void ClaimLimitedTimeArenaRewardServiceSuccess(
        const Message<LimitedTimeArenaClaimRewardResponse>& response, bool isCachedResponse) override;
    void LimitedTimeArenaRewardsIncreaseServiceSuccess(
        const Message<LimitedTimeArenaRewardsIncreaseResponse>& response, bool isCachedResponse) override;
};

}  // namespace Serverproto

/*
 * Passes fresh replies about limited-time arenas on as dispatched actions, inventory changes or
 * both. Where a reply calls for both, the inventory delta is handled before the action goes out.
 */
#include "net/services/lta_service.h"

#include "events/arena/model/lta_actions.h"
#include "framework/dispatch/dispatch_system.h"

namespace Serverproto {

using namespace Taviolo;

void LtaService::GetCurrentLimitedTimeArenasServiceSuccess(
    const Message<GetCurrentLimitedTimeArenasResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DLtaDataUpdatedAction{ShareAll(response->limited_time_arenas())});
    }
}

// Statuses travel apart from the arena definitions above, and nothing here puts the two replies in
// order.
void LtaService::GetLimitedTimeArenaStatusesServiceSuccess(
    const Message<GetLimitedTimeArenaStatusesResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DLtaStatusUpdatedAction{ShareAll(response->statuses())});
    }
}

void LtaService::RefreshUnitsStaminaServiceSuccess(const Message<RefreshUnitsStaminaResponse>& response,
                                                   bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // Comes before the dispatch, so the delta has been handed over by the time listeners are told
    // of the new stamina. The arena's id tells them where the unit data belongs.
    HandleInventoryDelta(response->inventory_delta());
    _dispatchSystem->Dispatch(DLtaUnitStaminaUpdatedAction{ShareAll(response->unit_stamina_data()),
                                                           response->arena_definition_id()});
}

void LtaService::LimitedTimeArenaRegistrationServiceSuccess(
    const Message<LimitedTimeArenaRegistrationResponse>& response, bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    HandleInventoryDelta(response->inventory_delta());
    // The action carries only the id of the arena, so a listener finds anything else through it.
    _dispatchSystem->Dispatch(DLtaRegistrationUpdatedAction{response->arena_definition_id()});
}

void LtaService::ClaimLimitedTimeArenaRewardServiceSuccess(
    const Message<LimitedTimeArenaClaimRewardResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        // The delta is all that is passed on. Handling it for a cached reply would count the same
        // reward twice.
        HandleInventoryDelta(response->inventory_delta());
    }
}

// The screen that asked may have gone by the time the payment is answered.
void LtaService::LimitedTimeArenaRewardsIncreaseServiceSuccess(
    const Message<LimitedTimeArenaRewardsIncreaseResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

}  // namespace Serverproto

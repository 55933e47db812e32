/*
 * Sends each tower status of a fresh reply as an action of its own, so listeners handle one tower
 * at a time and an empty list dispatches nothing. Loot claims only pass on their inventory delta.
 */
#include "net/services/tower_service.h"

#include "framework/dispatch/dispatch_system.h"
#include "pve/tower/model/tower_actions.h"

namespace Serverproto {

using namespace Taviolo;

void TowerService::TowerStatusServiceSuccess(const Message<TowerStatusResponse>& response,
                                             bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    for (const auto& status : ShareAll(response->statuses())) {
        _dispatchSystem->Dispatch(DTowerStatusUpdatedAction{status});
    }
}

void TowerService::ClaimTowerProgressionLootServiceSuccess(
    const Message<ClaimTowerProgressionLootResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

}  // namespace Serverproto

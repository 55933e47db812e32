/*
 * Applies the reply to a paid campaign refresh: first the inventory change, then, if the reply
 * carries updated progress, an action that hands it on.
 */
#include "net/services/campaign_service.h"

#include "framework/dispatch/dispatch_system.h"
#include "pve/campaign/model/campaign_actions.h"

namespace Serverproto {

using namespace Taviolo;

void CampaignService::BuyPveRefreshServiceSuccess(const Message<BuyPveRefreshResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    if (response->has_updated_progress()) {
        _dispatchSystem->Dispatch(DCampaignProgressUpdatedAction{Share(response->updated_progress())});
    }
}

}  // namespace Serverproto

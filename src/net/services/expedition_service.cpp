/*
 * Applies expedition replies after turning away cached ones at the top of each handler, so that an
 * old reply can't repeat a reward or bring back an old board. Fresh replies are split into actions
 * for the definition, status, layout and progress, and into inventory changes. Two handlers share
 * HandleStatusMilestoneRewards, which books the rewards found inside a status and announces the
 * gains.
 */
#include "net/services/expedition_service.h"

#include "events/expedition/model/expedition_actions.h"
#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "net/proto_util.h"

namespace Serverproto {

using namespace Taviolo;

void ExpeditionService::GetExpeditionDefinitionServiceSuccess(
    const Message<ExpeditionDefinitionResponse>& response, bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // Definition and status are tested apart, since a reply may bring one without the other. The
    // definition goes first, so it is known when the units' status arrives.
    if (response->has_definition()) {
        _dispatchSystem->Dispatch(DExpeditionDefinitionLoaded{Share(response->definition())});
    }
    if (response->has_status()) {
        // The definition reply announces the units' part of the status, but not
        // DExpeditionStatusLoaded, which comes from the status and start replies.
        _dispatchSystem->Dispatch(DExpeditionUnitsStatusChanged{Share(response->status().unitstatus())});
        HandleStatusMilestoneRewards(response->status());
    }
}

void ExpeditionService::GetExpeditionStatusServiceSuccess(const Message<ExpeditionStatusResponse>& response,
                                                          bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // This stands outside the presence check: without a status, listeners are sent the default
    // unit status rather than nothing.
    _dispatchSystem->Dispatch(DExpeditionUnitsStatusChanged{Share(response->status().unitstatus())});
    HandleResolvedMilestoneRewards(response->resolved_milestone_rewards(),
                                   response->expired_milestone_rewards());
    if (response->has_status()) {
        // Rewards inside the status are handed over before the status itself is announced.
        HandleStatusMilestoneRewards(response->status());
        _dispatchSystem->Dispatch(DExpeditionStatusLoaded{Share(response->status())});
    }
}

void ExpeditionService::StartExpeditionServiceSuccess(const Message<StartExpeditionResponse>& response,
                                                      bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // start_energy is itself an inventory delta, and it is applied whether or not a status comes
    // with it.
    HandleInventoryDelta(response->start_energy());
    if (response->has_status()) {
        _dispatchSystem->Dispatch(DExpeditionStatusLoaded{Share(response->status())});
    }
}

void ExpeditionService::GetFloorLayoutServiceSuccess(const Message<ExpeditionFloorLayoutResponse>& response,
                                                     bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DExpeditionBoardLayoutLoadedAction{Share(response->layout())});
    }
}

void ExpeditionService::DeployUnitsServiceSuccess(const Message<ExpeditionDeployUnitsResponse>& response,
                                                  bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // A change without its layout would leave the board with nothing to draw: the board keeps what it has.
    if (response->layout_changed() && response->has_updated_layout()) {
        _dispatchSystem->Dispatch(DExpeditionBoardLayoutChangedAction{Share(response->updated_layout())});
    }
    HandleInventoryDelta(response->inventory_delta());
}

void ExpeditionService::ClaimChestRoomServiceSuccess(
    const Message<ExpeditionClaimChestRoomResponse>& response, bool isCachedResponse) {
    if (isCachedResponse) {
        return;
    }
    // There is no layout_changed flag in this reply: the presence of a layout is the sign that the
    // board changed.
    if (response->has_updated_layout()) {
        _dispatchSystem->Dispatch(DExpeditionBoardLayoutChangedAction{Share(response->updated_layout())});
    }
    HandleInventoryDelta(response->inventory_delta());
}

void ExpeditionService::ClaimRewardServiceSuccess(const Message<ExpeditionClaimRewardResponse>& response,
                                                  bool isCachedResponse) {
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inv_delta());
    }
}

void ExpeditionService::GetExpeditionProgressServiceSuccess(
    const Message<ExpeditionProgressResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DExpeditionProgressLoaded{ShareAll(response->floors())});
    }
}

void ExpeditionService::HandleStatusMilestoneRewards(const ExpeditionStatus& status) {
    if (status.milestone_rewards().items().empty()) {
        return;
    }
    // The inventory gets the full delta, while the announcement gets what CopyGains keeps of it.
    // If nothing is kept, the inventory still changes but no reward is announced.
    HandleInventoryDelta(status.milestone_rewards());
    // The caller may go on to share the same status with listeners, so the gains are gathered in a
    // separate message.
    const Message<InventoryDelta> gains = ProtoUtil::CopyGains(status.milestone_rewards());
    if (!gains->items().empty()) {
        _dispatchSystem->Dispatch(DEventMilestoneRewardsResolvedAction{gains});
    }
}

}  // namespace Serverproto

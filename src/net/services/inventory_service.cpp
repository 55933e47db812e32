/*
 * Applies replies about units, gear, spells and stones by passing their inventory delta to
 * HandleInventoryDelta. The emote deck is the exception: its reply brings a deck, which goes out
 * as an action. The handlers keep no state and ignore the cached flag, so a cached reply that
 * reached them would be applied like a new one.
 */
#include "net/services/inventory_service.h"

#include "engine/core/lists.h"
#include "framework/dispatch/dispatch_system.h"
#include "social/chat/model/chat_actions.h"

namespace Serverproto {

using namespace Taviolo;

// No cost or result is worked out here: the change comes from the server's delta alone.
void InventoryService::PromoteUnitServiceSuccess(const Message<PromoteUnitResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::TrainUnitServiceSuccess(const Message<TrainUnitResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::CraftItemServiceSuccess(const Message<CraftInventoryItemResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::EquipGearServiceSuccess(const Message<EquipGearResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

// One delta covers the whole set of gear, so there is no loop over pieces.
void InventoryService::EquipAllGearServiceSuccess(const Message<EquipAllGearResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::GearTierUpServiceSuccess(const Message<GearTierUpResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::AbilityUpgradeServiceSuccess(const Message<AbilityUpgradeResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::SpellUpgradeServiceSuccess(const Message<SpellUpgradeResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::EquipEmoteServiceSuccess(const Message<EquipEmoteResponse>& response, bool) {
    // The reply's list is turned into a vector for the action. There is no test for an empty deck,
    // so that is announced too.
    _dispatchSystem->Dispatch(DEmoteDeckChangeAction{Lists::ToVector(response->emote_deck())});
}

void InventoryService::EquipThaumarStoneServiceSuccess(const Message<EquipThaumarStoneResponse>& response,
                                                       bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::UnequipThaumarStoneServiceSuccess(const Message<UnequipThaumarStoneResponse>& response,
                                                         bool) {
    HandleInventoryDelta(response->inventory_delta());
}

// A swap comes back as one delta, so it is applied in one call rather than as an unequip followed
// by an equip.
void InventoryService::SwapThaumarStoneServiceSuccess(const Message<SwapThaumarStoneResponse>& response,
                                                      bool) {
    HandleInventoryDelta(response->inventory_delta());
}

// Buying and equipping share one delta, so nothing is passed on to EquipGearServiceSuccess.
void InventoryService::BuyAndEquipGearServiceSuccess(const Message<BuyAndEquipGearResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void InventoryService::BuyAndEquipAllGearServiceSuccess(const Message<BuyAndEquipAllGearResponse>& response,
                                                        bool) {
    HandleInventoryDelta(response->inventory_delta());
}

}  // namespace Serverproto

/*
 * Declares one success handler for each kind of change to what the player owns. The base class
 * calls them when a reply succeeds, and as private overrides they can't be called through this
 * type from outside. Apart from the emote deck, they share one path: the inventory delta in the
 * reply.
 */
#pragma once

#include "net/stubs/inventory_service_stub.h"

namespace Serverproto {

/// Changes to owned units, spells and items. The player's record is up to date when the caller hears back.
class InventoryService final : public AInventoryService {
private:
    // The override keyword, here and below, makes the compiler reject a handler whose message type
    // no longer matches the base; without it such a handler would simply not be called.
    void PromoteUnitServiceSuccess(const Message<PromoteUnitResponse>& response,
                                   bool isCachedResponse) override;
    void TrainUnitServiceSuccess(const Message<TrainUnitResponse>& response, bool isCachedResponse) override;
    void CraftItemServiceSuccess(const Message<CraftInventoryItemResponse>& response,
                                 bool isCachedResponse) override;
    void EquipGearServiceSuccess(const Message<EquipGearResponse>& response, bool isCachedResponse) override;
    void EquipAllGearServiceSuccess(const Message<EquipAllGearResponse>& response,
                                    bool isCachedResponse) override;
    void GearTierUpServiceSuccess(const Message<GearTierUpResponse>& response,
                                  bool isCachedResponse) override;
    void AbilityUpgradeServiceSuccess(const Message<AbilityUpgradeResponse>& response,
                                      bool isCachedResponse) override;
    void SpellUpgradeServiceSuccess(const Message<SpellUpgradeResponse>& response,
                                    bool isCachedResponse) override;
    // Sends the new deck as an action and leaves the inventory alone, so keeping the deck is up to
    // the action's listeners.
    void EquipEmoteServiceSuccess(const Message<EquipEmoteResponse>& response,
                                  bool isCachedResponse) override;
    void EquipThaumarStoneServiceSuccess(const Message<EquipThaumarStoneResponse>& response,
                                         bool isCachedResponse) override;
    void UnequipThaumarStoneServiceSuccess(const Message<UnequipThaumarStoneResponse>& response,
                                           bool isCachedResponse) override;
    // Handles the exchange as a single change.
    void SwapThaumarStoneServiceSuccess(const Message<SwapThaumarStoneResponse>& response,
                                        bool isCachedResponse) override;
    void BuyAndEquipGearServiceSuccess(const Message<BuyAndEquipGearResponse>& response,
                                       bool isCachedResponse) override;
    // Applies one delta for the purchase and the equipping of the whole set.
    void BuyAndEquipAllGearServiceSuccess(const Message<BuyAndEquipAllGearResponse>& response,
                                          bool isCachedResponse) override;
};

}  // namespace Serverproto

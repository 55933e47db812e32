#pragma once

#include <cstdint>

#include "framework/dispatch/dispatch_handler.h"
#include "store/model/store_actions.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class InventoryUtility;

/// Remembers the item that the player has set out to fight for, so that reward lists can point it out.
class ItemFindTracker final : public Object, public Handles<DCacheItemFindIdAction, DClearItemFindIdAction> {
public:
    void Initialize();
    void Shutdown();

    /// 0 when nothing is tracked.
    uint64_t ItemId() const { return _itemId; }
    int64_t GoalCount() const { return _goalCount; }

private:
    void HandleDispatchAction(DCacheItemFindIdAction action) override;
    void HandleDispatchAction(DClearItemFindIdAction action) override;

    Inject<DispatchSystem> _dispatch{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    uint64_t _itemId = 0;
    int64_t _goalCount = 0;
};

}  // namespace Taviolo

/*
 * Listens for the cache and clear actions between `Initialize` and `Shutdown`, and keeps one item
 * with its goal.
 */
#include "store/model/item_find_tracker.h"

#include "framework/dispatch/dispatch_system.h"
#include "player/model/inventory_utility.h"

namespace Taviolo {

void ItemFindTracker::Initialize() {
    _dispatch->Register(this);
}

void ItemFindTracker::Shutdown() {
    _dispatch->Unregister(this);
}

void ItemFindTracker::HandleDispatchAction(DCacheItemFindIdAction action) {
    _itemId = action.ItemId;
    // A count in the action wins over the inventory's next goal. The result is stored once and
    // does not follow later inventory changes.
    _goalCount = action.GoalCount ? *action.GoalCount : _inventoryUtility->GetNextGoalCount(_itemId);
}

void ItemFindTracker::HandleDispatchAction(DClearItemFindIdAction) {
    _itemId = 0;
    _goalCount = 0;
}

}  // namespace Taviolo

/*
 * Registers the type of summary row that carries its own sequencer.
 */
#include "store/pack_opening/pack_opening_inventory_item_list_item.h"

#include "app/kit/sequences/view_sequencer.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningInventoryItemListItem);

}  // namespace Taviolo

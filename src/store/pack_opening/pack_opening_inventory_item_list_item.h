#pragma once

#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

class ViewSequencer;

/// A row of the reveal's summary, which plays its own entrance.
class PackOpeningInventoryItemListItem final : public InventoryItemListItem {
public:
    const Ref<ViewSequencer>& RevealSequencer() const { return _revealSequencer; }

private:
    SERIALIZED_OPTIONAL(Ref<ViewSequencer>, _revealSequencer);
};

}  // namespace Taviolo

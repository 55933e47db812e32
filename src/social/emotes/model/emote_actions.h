#pragma once

#include <cstdint>

namespace Taviolo {

/// The player has picked an emote of the collection, which is then no longer new.
struct DEmoteInventoryItemSelectAction {
    uint64_t EmoteItemId = 0;
};

}  // namespace Taviolo

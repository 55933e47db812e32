#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Engine {
class RawImage;
}

namespace Taviolo {

/// The player has picked an emote of the collection, which is then no longer new.
struct DEmoteInventoryItemSelectAction {
    /// The picture of the cell that was tapped.
    Ref<RawImage> IconImage{};
    bool Owned = false;
    uint64_t EmoteItemId = 0;
};

/// A cell of the deck row was tapped.
struct DEmoteInventoryEquippedClickedAction {
    int32_t DataIndex = -1;
};

/// The deck cell at that index plays its emote once.
struct DEmoteInventoryPlayAction {
    int32_t DataIndex = -1;
};

/// The selected emote's find or equip button was tapped.
struct DEmoteInventorySelectedAction {
    enum class Type { Find, BeginEquipFlow };

    Type ActionType{};
    uint64_t EmoteId = 0;
};

/// Puts the emote into that slot of the deck.
struct DEmoteInventoryModifyDeckAction {
    int32_t SlotIndex = 0;
    uint64_t EmoteId = 0;
};

/// Every cell wiggles while the player picks a slot.
struct DEmoteInventoryWiggleAction {};

}  // namespace Taviolo

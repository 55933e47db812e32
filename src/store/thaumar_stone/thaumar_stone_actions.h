#pragma once

#include <cstdint>

namespace Taviolo {

/// A button of the stone screen.
struct DThaumarStoneViewAction {
    enum class Type { Equip = 0, Unequip = 1, Swap = 2, Find = 3, CycleLeft = 4, CycleRight = 5 };

    Type ActionType = Type::Equip;
    /// The selected stone; 0 for none.
    uint64_t StoneId = 0;
};

/// A stone's row was tapped.
struct DThaumarStoneListItemAction {
    uint64_t ThaumarStoneId = 0;
};

/// A collection's tab was tapped.
struct DThaumarStoneCollectionTabAction {
    int Index = 0;
};

/// A button of the crafting popup.
struct DThaumarStoneCraftingViewAction {
    enum class Type { Craft = 0, Find = 1 };

    Type ActionType = Type::Craft;
    uint64_t ContentId = 0;
};

/// Reserved for the rules popup, which has no buttons of its own yet.
struct DThaumarStoneInfoViewAction {
    enum class Type {};

    Type ActionType{};
};

/// A stone has been crafted.
struct DThaumarStoneCraftedAction {};

}  // namespace Taviolo

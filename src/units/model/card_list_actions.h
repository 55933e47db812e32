#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Taviolo {

/// A unit's row was tapped, or a finger came down on it. Its owner decides what that does.
struct DUnitListItemAction {
    enum class ActionType { Clicked, Pressed };

    ActionType Type{};
    uint64_t UnitDefinitionId = 0;
    Ref<Object> OwnerIdentifier{};
    int ListItemDataIndex = -1;
};

/// A unit row of a collection was tapped.
struct DUnitInventoryViewUnitAction {
    uint64_t UnitDefinitionId = 0;
};

/// A spell's row was tapped.
struct DSpellListItemAction {
    uint64_t SpellDefinitionId = 0;
    Ref<Object> OwnerIdentifier{};
};

}  // namespace Taviolo

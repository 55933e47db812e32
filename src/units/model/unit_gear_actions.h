#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Taviolo {

/// A unit was chosen in the list of those that can use a gear. Only the owner named takes it: the list that
/// it was chosen in, or the screen that a popup passes the choice on to.
struct DUnitGearUsedByAction {
    uint64_t UnitDefinitionId = 0;
    Ref<Object> OwnerIdentifier{};
};

/// A button of the gear screen.
struct DUnitGearViewAction {
    enum class Type { Equip = 0, EquipAll = 1, TierUp = 2, BuyAndEquip = 3, BuyAndEquipAll = 4 };

    Type ActionType = Type::Equip;
    /// The slot's gear item.
    uint64_t ItemId = 0;
};

/// The craft button of a column of the gear's recipe tree.
struct DUnitGearIngredientColumnAction {
    enum class Type { Craft = 0 };

    Type ActionType = Type::Craft;
    /// What the column is the recipe of.
    uint64_t ItemId = 0;
};

/// An ingredient of the gear's recipe tree, or one of its buttons.
struct DUnitGearIngredientItemAction {
    enum class ActionType { Click = 0, LongPress = 1, Find = 2, Request = 3 };

    ActionType Type = ActionType::Click;
    uint64_t ItemId = 0;
    int32_t ColumnIndex = 0;
};

/// The selected ingredient has no recipe: where can it be had?
struct DUnitGearItemFindAction {
    uint64_t ItemId = 0;
};

}  // namespace Taviolo

#pragma once

namespace Taviolo {

/// What the player can do about one gear slot of a unit. The requirement is the slot's unit level.
enum class UnitGearSlotState {
    Unequipped,
    Equipped,
    CanEquip,
    CanEquipFailsRequirements,
    CanCraft,
    CanCraftFailsRequirements,
    SlotItemUndefined,
};

}  // namespace Taviolo

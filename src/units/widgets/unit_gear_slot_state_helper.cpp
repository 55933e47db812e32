/*
 * Maps the state of a gear slot to a sprite and a color and puts both on the given image.
 */
#include "units/widgets/unit_gear_slot_state_helper.h"

namespace Taviolo::UnitGearSlotStateHelper {

void SetGearSlotState(const Ref<Image>& image, UnitGearSlotState state, const UnitGearSlotStateData& data) {
    const auto show = [&](Color color, const Ref<Sprite>& sprite) {
        image->SetSprite(sprite);
        // The alpha of the configured color is replaced: one with 0.5 is drawn at 1 with a sprite
        // and at 0 without, which hides an image that has no picture.
        image->SetColor(color.WithAlpha(sprite ? 1 : 0));
    };
    switch (state) {
        case UnitGearSlotState::Equipped:
            return show(data.EquippedColor, data.EquippedSprite);
        case UnitGearSlotState::CanEquip:
            return show(data.CanEquipColor, data.CanEquipSprite);
        case UnitGearSlotState::CanEquipFailsRequirements:
            // A failed requirement keeps the sprite and changes only the color, as it does for
            // crafting below.
            return show(data.CanEquipFailsRequirementsColor, data.CanEquipSprite);
        case UnitGearSlotState::CanCraft:
            return show(data.CanCraftColor, data.CanCraftSprite);
        case UnitGearSlotState::CanCraftFailsRequirements:
            return show(data.CanCraftFailsRequirementsColor, data.CanCraftSprite);
        case UnitGearSlotState::SlotItemUndefined:
            return show(Color{0, 0, 0, 0}, data.FindSprite);
        // Unequipped is handled here, together with whatever state has no case of its own.
        default:
            return show(data.UnequippedColor, data.FindSprite);
    }
}

}  // namespace Taviolo::UnitGearSlotStateHelper

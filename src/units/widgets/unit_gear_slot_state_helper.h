#pragma once

#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "framework/tessark.h"
#include "player/model/unit_gear_slot_state.h"

namespace Taviolo {

/// How a view draws a gear slot in each state.
struct UnitGearSlotStateData {
    SERIALIZED(Color, EquippedColor);
    SERIALIZED(Color, UnequippedColor);
    SERIALIZED(Color, CanEquipColor);
    SERIALIZED(Color, CanEquipFailsRequirementsColor);
    SERIALIZED(Color, CanCraftColor);
    SERIALIZED(Color, CanCraftFailsRequirementsColor);
    SERIALIZED_OPTIONAL(Ref<Sprite>, EquippedSprite);
    SERIALIZED_OPTIONAL(Ref<Sprite>, CanCraftSprite);
    SERIALIZED_OPTIONAL(Ref<Sprite>, CanEquipSprite);
    SERIALIZED_OPTIONAL(Ref<Sprite>, FindSprite);
};

namespace UnitGearSlotStateHelper {

/// The image is opaque when the state has a picture, and invisible when it has none.
void SetGearSlotState(const Ref<Image>& image, UnitGearSlotState state, const UnitGearSlotStateData& data);

}  // namespace UnitGearSlotStateHelper
}  // namespace Taviolo

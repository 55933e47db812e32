#pragma once

#include <optional>
#include <vector>

#include "framework/states/game_state.h"

namespace Taviolo {

/// The gear of one slot of a unit: equipping, buying and crafting it.
class UnitGearGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(uint64_t unitId, int32_t gearSlotIndex) : UnitId(unitId), GearSlotIndex(gearSlotIndex) {}

        uint64_t UnitId;
        /// Within the unit's current gear tier.
        int32_t GearSlotIndex;
        /// The trail of ingredients chosen below the slot's gear; none when a caller builds the context.
        std::optional<std::vector<uint64_t>> SelectedIngredients;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// One ability of a unit and its levels.
class UnitAbilityUpgradeGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(uint64_t unitId, int abilityId, bool allowUpgrade = true, int selectedAbilityLevelIndex = -1)
            : UnitId(unitId),
              AbilityId(abilityId),
              AllowUpgrade(allowUpgrade),
              SelectedAbilityLevelIndex(selectedAbilityLevelIndex) {}

        uint64_t UnitId;
        /// Replaced when the player steps to another ability.
        int AbilityId;
        bool AllowUpgrade;
        /// -1 or 0 for none.
        int SelectedAbilityLevelIndex;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

/*
 * Declares the game state of the spell upgrade screen, with a context that says which spell to
 * open and how.
 */
#pragma once

#include <vector>

#include "framework/states/game_state.h"

namespace Taviolo {

/// One spell and its levels.
class SpellUpgradeGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(uint64_t spellDefId, bool allowUpgrade = true, int selectedAbilityLevelIndex = -1,
                         std::vector<uint64_t> spellCycleList = {})
            : SpellDefId(spellDefId),
              AllowUpgrade(allowUpgrade),
              SpellCycleList(std::move(spellCycleList)),
              SelectedAbilityLevelIndex(selectedAbilityLevelIndex) {}

        // Rewritten as the arrows step, so reopening from this context returns to the spell last
        // shown.
        uint64_t SpellDefId;
        bool AllowUpgrade;
        /// What the arrows step through.
        std::vector<uint64_t> SpellCycleList;
        // Stays -1 when no level is asked for, and goes back to -1 on a step to another spell.
        int SelectedAbilityLevelIndex;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

#pragma once

#include <vector>

#include "framework/states/game_state.h"

namespace Taviolo {

/// The crafted stones of one unit: fitting, swapping and crafting them.
class ThaumarStoneGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(uint64_t unitId, std::vector<uint64_t> unitCycleList = {}, int selectedTabIndex = 0)
            : UnitId(unitId), UnitCycleList(std::move(unitCycleList)), SelectedTabIndex(selectedTabIndex) {}

        uint64_t UnitId;
        /// What the arrows step through.
        std::vector<uint64_t> UnitCycleList;
        int SelectedTabIndex;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "framework/states/game_state.h"

namespace Taviolo {

/// The season pass: its levels and their rewards.
class PassportSeasonGameState : public AGameState {
public:
    /// Opens on the row of levels.
    struct LevelsContext : GameStateTransitionContext {};

    /// Opens on the season's activities, with one of them chosen when its id is not 0.
    struct ActivitiesContext : GameStateTransitionContext {
        explicit ActivitiesContext(uint64_t selectedActivityId = 0)
            : SelectedActivityId(selectedActivityId) {}

        uint64_t SelectedActivityId;
        /// A reward to point out among the activities; 0 for none.
        uint64_t RewardIdHighlight = 0;
    };
};

}  // namespace Taviolo

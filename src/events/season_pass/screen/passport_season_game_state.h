#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The season pass: its levels and their rewards.
class PassportSeasonGameState : public AGameState {
public:
    /// Opens on the row of levels.
    struct LevelsContext : GameStateTransitionContext {};
};

}  // namespace Taviolo

#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The club's co-op battles to choose from: raids and the club dungeon.
class RaidSelectGameState : public AGameState {
public:
    struct RaidSelectTransitionContext : GameStateTransitionContext {};
};

}  // namespace Taviolo

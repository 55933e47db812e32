#pragma once

#include "framework/states/transition_context.h"

namespace Tessark {

class AGameState;

/// One entry of the back history: a state, and the context that shows it again as it was left.
struct DGameStateEnvelope {
    static DGameStateEnvelope FromExisting(AGameState& gameState);

    Type StateType{};
    Ref<GameStateTransitionContext> Context{};
    bool EvaluateContextForStateHistory = false;
};

}  // namespace Tessark

/*
 * Snapshots a live state into a history entry, whose context is null without a controller.
 */
#include "framework/states/game_state_envelope.h"

#include "framework/states/game_state.h"

namespace Tessark {

DGameStateEnvelope DGameStateEnvelope::FromExisting(AGameState& gameState) {
    return {gameState.GetType(), gameState.GetCurrentContext(), gameState.EvaluateContextForStateHistory()};
}

}  // namespace Tessark

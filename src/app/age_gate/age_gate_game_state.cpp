/*
 * Entering this state creates and registers the controller that runs the age gate.
 */
#include "app/age_gate/age_gate_game_state.h"

#include "app/age_gate/age_gate_controller.h"

namespace Taviolo {

REGISTER_TYPE(AgeGateGameState);

void AgeGateGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<AgeGateController>(context);
}

}  // namespace Taviolo

/*
 * Entering this state creates and registers a UnitDetailsController and hands it the transition
 * context unchanged.
 */
#include "units/details/unit_details_game_state.h"

#include "units/details/unit_details_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsGameState);

void UnitDetailsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<UnitDetailsController>(context);
}

}  // namespace Taviolo

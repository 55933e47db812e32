/*
 * Registers the gear state and scene types and, on entry, creates the gear controller with the
 * transition's context.
 */
#include "units/gear/unit_gear_game_state.h"

#include "units/gear/unit_gear_controller.h"
#include "units/gear/unit_gear_scene.h"

namespace Taviolo {

REGISTER_TYPE(UnitGearGameState);
REGISTER_TYPE(UnitGearScene);

void UnitGearGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<UnitGearController>(context);
}

}  // namespace Taviolo

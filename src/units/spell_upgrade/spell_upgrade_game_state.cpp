/*
 * Entering this state creates and registers the spell upgrade controller, passing on the
 * transition context.
 */
#include "units/spell_upgrade/spell_upgrade_game_state.h"

#include "units/spell_upgrade/spell_upgrade_controller.h"

namespace Taviolo {

REGISTER_TYPE(SpellUpgradeGameState);

void SpellUpgradeGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<SpellUpgradeController>(context);
}

}  // namespace Taviolo

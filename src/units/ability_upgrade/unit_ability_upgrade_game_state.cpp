/*
 * Entering this state creates and registers the upgrade controller, which unpacks the transition
 * context itself.
 */
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"

#include "units/ability_upgrade/unit_ability_upgrade_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitAbilityUpgradeGameState);

void UnitAbilityUpgradeGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<UnitAbilityUpgradeController>(context);
}

}  // namespace Taviolo

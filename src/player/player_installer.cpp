/*
 * Registers the player's record, energy refill, badges, costs and stateless-looking helpers with
 * the container. Two controllers are also bound under a second type, so a class can ask for the
 * player's id or for badge updates without naming the controller behind them.
 */
#include "player/player_installer.h"

#include "engine/di/container.h"
#include "player/model/energy_generate_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/services/badging_controller.h"
#include "player/services/cost_controller.h"
#include "player/services/player_service_utility.h"
#include "player/widgets/inventory_item_util.h"

namespace Taviolo {

void InstallPlayer(Container& container) {
    container.Bind<PlayerDomainController>().AlsoAs<IPlayerIdProvider>();
    container.Bind<EnergyGenerateController>();
    container.Bind<BadgingController>().AlsoAs<ABadgingController>();
    container.Bind<CostController>();
    container.Bind<InventoryUtility>().Transient();
    container.Bind<InventoryItemUtil>().Transient();
    container.Bind<PlayerServiceUtility>().Transient();
}

}  // namespace Taviolo

/*
 * Registers the shared campaign and tower services with the container, while the enemy details
 * controller is bound as transient, so that each resolve creates a new one.
 */
#include "pve/pve_installer.h"

#include "engine/di/container.h"
#include "pve/campaign/model/campaign_modifier_controller.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/mini_details/mini_unit_details_controller.h"
#include "pve/tower/model/tower_domain_controller.h"

namespace Taviolo {

void InstallPve(Container& container) {
    container.Bind<CampaignUtility>();
    container.Bind<CampaignModifierController>();
    container.Bind<TowerDomainController>();
    // Each screen that lists enemies holds its own.
    container.Bind<MiniUnitDetailsController>().Transient();
}

}  // namespace Taviolo

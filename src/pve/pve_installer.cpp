#include "pve/pve_installer.h"

#include "engine/di/container.h"
#include "pve/tower/model/tower_domain_controller.h"

namespace Taviolo {

void InstallPve(Container& container) {
    container.Bind<TowerDomainController>();
}

}  // namespace Taviolo

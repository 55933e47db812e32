/*
 * Binds the service, the manager and the domain controller in one container, from which the
 * manager gets the other two injected.
 */
#include "gamedata/gamedata_installer.h"

#include "engine/di/container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_manager.h"
#include "gamedata/gamedata_service.h"

namespace Taviolo {

void InstallGamedata(Container& container) {
    container.Bind<GamedataService>();
    container.Bind<GamedataManager>();
    container.Bind<GamedataDomainController>();
}

}  // namespace Taviolo

#include "store/store_installer.h"

#include "engine/di/container.h"
#include "store/model/item_find_tracker.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_utility.h"
#include "store/services/item_find_controller_module.h"

namespace Taviolo {

void InstallStore(Container& container) {
    container.Bind<StoreDomainController>();
    container.Bind<ItemFindTracker>();
    container.Bind<StoreUtility>().Transient();
    // Each screen that shows a where-to-find list owns a module of its own.
    container.Bind<ItemFindControllerModule>().Transient();
}

}  // namespace Taviolo

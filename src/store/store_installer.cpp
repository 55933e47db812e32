#include "store/store_installer.h"

#include "engine/di/container.h"
#include "store/model/item_find_tracker.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_utility.h"

namespace Taviolo {

void InstallStore(Container& container) {
    container.Bind<StoreDomainController>();
    container.Bind<ItemFindTracker>();
    container.Bind<StoreUtility>().Transient();
}

}  // namespace Taviolo

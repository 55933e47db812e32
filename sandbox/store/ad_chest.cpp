#include "sandbox/core/handlers.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

/// The video pack of the store, which the reveal offers as a free chest. Asked for at every level-up.
void GetAdChest(World& world, const GetRVFreePackItemRequest&, GetRVFreePackItemResponse& response) {
    const StoreResponse store = StoreOf(world);
    if (const StoreItem* chest = FindStoreItem(store, AD_CHEST_ID)) {
        *response.mutable_item() = *chest;
    }
}
SANDBOX_READ("get_rv_free_pack_item", GetAdChest);

/// The store's part of home: the free items that can be had now, the store itself and the ad chest.
void HomeStore(World& world, const HomeStoreRequest&, HomeStoreResponse& response) {
    *response.mutable_store() = StoreOf(world);
    for (const StoreTab& tab : response.store().tabs()) {
        for (const StoreItem& item : tab.items()) {
            if (item.is_free() && item.purchase_limits().limit_elapsed_timestamp() <= world.Now()) {
                response.set_num_available_free_items(response.num_available_free_items() + 1);
            }
        }
    }
    response.set_next_free_item_timestamp(NextFreeItemTime(response.store(), world.Now()));
    if (const StoreItem* chest = FindStoreItem(response.store(), AD_CHEST_ID)) {
        *response.mutable_rv_free_pack_item() = *chest;
    }
}
SANDBOX_READ("home_store", HomeStore);

}  // namespace
SANDBOX_FEATURE(Store, "home_store");

}  // namespace Taviolo::Sandbox

/*
 * Counts the badges of the store and decides whether a single item deserves one. Tab counts come
 * from the store's domain controller and are summed over the visible tabs, while the item check
 * weighs the offer's product id, cooldown and costs against what the player owns. Nothing is
 * cached, so a caller asks again after the store or the inventory changes.
 */
#include "store/model/store_utility.h"

#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"

namespace Taviolo {

int StoreUtility::GetStoreBadgeCount() const {
    // Without a store there are no tabs to walk, and the count is 0.
    if (!_storeDc->Store()) {
        return 0;
    }
    int count = 0;
    for (const auto& tab : _storeDc->Store()->tabs()) {
        count += tab.hidden() ? 0 : GetBadgeCountForTab(Share(tab));
    }
    return count;
}

int StoreUtility::GetBadgeCountForTab(const Message<Serverproto::StoreTab>& tab) const {
    return _storeDc->GetNumNewPacksInTab(tab);
}

int StoreUtility::GetBadgeCountForTab(uint64_t tabId) const {
    return GetBadgeCountForTab(_storeDc->GetStoreTab(tabId));
}

int StoreUtility::NewDailyRewardPreviewBadgeCount(uint64_t rewardId) const {
    return _storeDc->IsNewDailyRewardPreviewAvailable(rewardId) ? 1 : 0;
}

bool StoreUtility::ShouldBadgeStoreItem(const Serverproto::StoreItem& item) const {
    const DateTime cooldownEnd =
        Chronos::FromServerTimestampS(item.purchase_limits().limit_elapsed_timestamp());
    // This comes before the check for free items, so a free item that is still cooling down gets
    // no badge.
    if (!StoreExtensions::PlatformIapProductId(item).empty() || Chronos::SyncedRealTimeUtc() < cooldownEnd) {
        return false;
    }
    if (item.is_free()) {
        return true;
    }
    const auto canAfford = [&](const Serverproto::ItemCount& cost) {
        // Compares by value whatever the signedness of the two counts; a plain comparison could
        // turn a negative count into a huge unsigned one.
        return std::cmp_greater_equal(_playerDc->GetItemCount(cost.item_id()), cost.count());
    };
    // The first override cost that the player can pay decides; the base cost is looked at when no
    // override can be paid. The currency test below then applies to that one cost.
    const auto* cost = Lists::FindOrNull(item.override_costs(), canAfford);
    if (cost == nullptr && item.has_cost() && canAfford(item.cost())) {
        cost = &item.cost();
    }
    const Gamedata::CurrencyIds& currencies = _gamedataDc->CurrencyIds();
    return cost != nullptr && cost->item_id() != currencies.Premium() &&
           cost->item_id() != currencies.Grind();
}

}  // namespace Taviolo

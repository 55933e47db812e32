/*
 * Turns one store reply into the model that a screen shows, and answers the screen's questions
 * about tabs and offers. The constructor prunes the message first and only then wraps what is left
 * in tab and item objects, which share the reply's messages. Searches run over those wrapped tabs
 * in their sorted order. As time passes, expired offers are taken out of the wrapped lists alone,
 * and the messages stay as they are.
 */
#include "store/model/store_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/logging/log.h"
#include "framework/time/chronos.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"

namespace Taviolo {

namespace {

using Items = std::vector<Ref<StoreItemData>>;

// An expiry of 0 means never. The saturating sum keeps a very late expiry from wrapping round to
// an early one. With expiry 1000 and a grace of 2, the item counts as expired from 1002 on.
bool HasExpired(const Serverproto::StoreItem& item, uint64_t graceS = 0) {
    return item.expiry() != 0 && Chronos::FromServerTimestampS(Saturating::Add<uint64_t>(
                                     item.expiry(), graceS)) <= Chronos::SyncedRealTimeUtc();
}

Items Wrap(const google::protobuf::RepeatedPtrField<Serverproto::StoreItem>& items) {
    return Lists::Transform(items, [](const auto& item) { return New<StoreItemData>(Share(item)); });
}

Ref<StoreItemData> FindItem(const Items& items, uint64_t itemId) {
    return Lists::FindOrDefault(items, [&](const auto& item) { return item->Item->id() == itemId; });
}

}  // namespace

// The product id is read through Item, since the parameter has been moved from by then. This needs
// Item to stay declared before PlatformIapProductId.
StoreItemData::StoreItemData(Message<Serverproto::StoreItem> item)
    : Item(std::move(item)), PlatformIapProductId(StoreExtensions::PlatformIapProductId(*Item)) {
    if (Item->expiry() != 0) {
        Expiry = Chronos::FromServerTimestampS(Item->expiry());
    }
}

std::pair<uint64_t, uint64_t> StoreItemData::GetItemCountRange(uint64_t itemId) const {
    // Both bounds start at the wrong end so that the first matching range replaces them: ranges 2
    // to 5 and 4 to 9 give (2, 9).
    uint64_t least = std::numeric_limits<uint64_t>::max();
    uint64_t most = 0;
    for (const auto& range : Item->item_counts()) {
        if (range.item_id() == itemId) {
            least = std::min<uint64_t>(least, range.count_min());
            most = std::max<uint64_t>(most, range.count_max());
        }
    }
    return {least, most};
}

bool StoreItemData::DoesItemHaveGuaranteedDrop(uint64_t itemId) const {
    return Lists::Any(Item->item_counts(),
                      [&](const auto& range) { return range.item_id() == itemId && range.guaranteed(); });
}

StoreTabData::StoreTabData(Message<Serverproto::StoreTab> tab)
    : Tab(std::move(tab)), ItemData(Wrap(Tab->items())), ShowcaseItems(Wrap(Tab->showcase_items())) {}

StoreData::StoreData(const Message<Serverproto::StoreResponse>& response,
                     const IapValidityChecker& itemIapValidityChecker, TabIds tabIDs)
    : _targetTabIds(std::move(tabIDs)), _creationTime(Chronos::CurrentRealTimeUtc()) {
    // The store domain holds the same reply, and must keep the tabs that a filter leaves out.
    const auto store = _targetTabIds ? CopyMessage(*response) : response;
    if (_targetTabIds) {
        EraseIf(store->mutable_tabs(), [&](const auto& tab) { return !_targetTabIds->contains(tab.id()); });
    }
    // Items go before tabs, so that a tab whose last offer is dropped here is seen as empty below.
    // Showcase items are not filtered.
    for (auto& tab : *store->mutable_tabs()) {
        EraseIf(tab.mutable_items(), [&](const auto& item) {
            return HasExpired(item) || !itemIapValidityChecker(StoreExtensions::PlatformIapProductId(item));
        });
    }
    EraseIf(store->mutable_tabs(), [](const auto& tab) {
        if (StoreExtensions::HasLayout(tab.item_size())) {
            return tab.items().empty();
        }
        Log::Warning(LogCategory::Store, "Store tab {0} has item size {1}, which no store screen lays out",
                     tab.id(), static_cast<int>(tab.item_size()));
        return true;
    });

    TabData = Lists::Transform(store->tabs(), [](const auto& tab) { return New<StoreTabData>(Share(tab)); });
    Lists::SortBy(TabData, [](const auto& tab) { return tab->Tab->sort_order(); });
}

bool StoreData::ShouldShowTab(const Serverproto::StoreTab& tab) const {
    // A filter overrides the hidden flag: a hidden tab that was asked for by id is shown.
    return _targetTabIds ? _targetTabIds->contains(tab.id()) : !tab.hidden();
}

bool StoreData::RequiresRefresh(const StoreDomainController& storeDC) const {
    return _creationTime < storeDC.LastStoreChangedTime();
}

Ref<StoreTabData> StoreData::GetTab(uint64_t tabId) const {
    const auto found =
        Lists::FindOrDefault(TabData, [&](const auto& tab) { return tab->Tab->id() == tabId; });
    // The check looks at this model's tabs, so a filter that leaves out the hyperdrive tabs hides
    // their group too.
    const bool isEmptyGroup = found && found->Tab->item_size() == Serverproto::HYPER_DRIVE_GROUP &&
                              !GetTabOfSize(Serverproto::HYPER_DRIVE);
    return isEmptyGroup ? nullptr : found;
}

int StoreData::GetTabIndex(uint64_t tabId) const {
    // An unknown tab and the first tab both give 0, so a caller that must tell them apart has to
    // use GetTab.
    return std::max(0, Lists::FindIndex(TabData, [&](const auto& tab) { return tab->Tab->id() == tabId; }));
}

Ref<StoreTabData> StoreData::GetTabWithItem(uint64_t itemId) const {
    // The offers of all tabs are searched before any showcase, so an item showcased in the first
    // tab but offered in the third gives the third.
    for (const auto shelf : {&StoreTabData::ItemData, &StoreTabData::ShowcaseItems}) {
        for (const auto& tab : TabData) {
            if (FindItem((*tab).*shelf, itemId)) {
                return tab;
            }
        }
    }
    return nullptr;
}

uint64_t StoreData::GetTabIdWithItem(uint64_t itemId) const {
    const auto tab = GetTabWithItem(itemId);
    return tab ? tab->Tab->id() : 0;
}

Ref<StoreTabData> StoreData::GetSpecialOfferGroupTab() const {
    return GetTabOfSize(Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE);
}

Ref<StoreTabData> StoreData::GetHyperDriveGroupTab() const {
    return GetTabOfSize(Serverproto::HYPER_DRIVE_GROUP);
}

Ref<StoreTabData> StoreData::GetShipmentTab() const {
    return GetTabOfSize(Serverproto::SHIPMENT_STORE_ITEM_SIZE);
}

Ref<StoreTabData> StoreData::GetTabOfSize(Serverproto::StoreItemSize itemSize) const {
    return Lists::FindOrDefault(TabData, [&](const auto& tab) { return tab->Tab->item_size() == itemSize; });
}

Ref<StoreItemData> StoreData::GetItem(uint64_t itemId) const {
    const auto tab = GetTabWithItem(itemId);
    // An item that is only showcased has a tab but is not in its ItemData, so it gives null and
    // cannot be purchased.
    return tab ? FindItem(tab->ItemData, itemId) : nullptr;
}

bool StoreData::CanPurchaseItem(uint64_t itemId) const {
    const auto item = GetItem(itemId);
    // No grace here: an offer still on the shelf within its expiry window can no longer be bought.
    return item && !StoreExtensions::IsLimited(item->Item->purchase_limits()) && !HasExpired(*item->Item);
}

bool StoreData::RemoveExpiredItems() {
    size_t removed = 0;
    for (const auto& tab : TabData) {
        // With expiry 1000, a model made at 999 keeps the offer until 1002, while one made at 1001
        // never takes it in.
        removed += std::erase_if(
            tab->ItemData, [](const auto& item) { return HasExpired(*item->Item, DEFAULT_EXPIRY_WINDOW_S); });
    }
    // Showcase items do not keep a tab alive. Later tabs move up, so an index from GetTabIndex
    // must be looked up again.
    std::erase_if(TabData, [](const auto& tab) { return tab->ItemData.empty(); });
    return removed > 0;
}

}  // namespace Taviolo

#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class Texture;
}

namespace Taviolo {

class StoreDomainController;

/// One offer of the store.
class StoreItemData final : public Object {
public:
    explicit StoreItemData(Message<Serverproto::StoreItem> item);

    /// The least and the most of an item that the offer can give; (the largest count, 0) when it has none.
    std::pair<uint64_t, uint64_t> GetItemCountRange(uint64_t itemId) const;
    bool DoesItemHaveGuaranteedDrop(uint64_t itemId) const;

    /// Shared with the reply that it came from.
    const Message<Serverproto::StoreItem> Item;
    const std::string PlatformIapProductId;
    /// None for an offer that never expires.
    std::optional<DateTime> Expiry;
};

/// One tab of the store and its offers.
class StoreTabData final : public Object {
public:
    explicit StoreTabData(Message<Serverproto::StoreTab> tab);

    const Message<Serverproto::StoreTab> Tab;
    std::vector<Ref<StoreItemData>> ItemData;
    std::vector<Ref<StoreItemData>> ShowcaseItems;
    // Set by the store's views.
    Ref<Texture> IconTexture;
    bool ScrollInAnimationPlayed = false;
};

/// What a screen shows of one store reply: the tabs in order, without the offers that have expired or that
/// the platform does not sell, and without the tabs that no screen lays out. A search that finds nothing
/// gives null.
class StoreData final : public Object {
public:
    using TabIds = std::optional<std::set<uint64_t>>;
    using IapValidityChecker = Callback<bool(const std::string& productId)>;

    /// How long an expired offer stays on the shelf.
    static constexpr uint64_t DEFAULT_EXPIRY_WINDOW_S = 2;

    /// Prunes `response` itself, for all who hold it. With `tabIDs` it keeps only those tabs, of a copy.
    StoreData(const Message<Serverproto::StoreResponse>& response,
              const IapValidityChecker& itemIapValidityChecker, TabIds tabIDs = std::nullopt);

    const TabIds& TargetTabs() const { return _targetTabIds; }
    bool ShouldShowTab(const Serverproto::StoreTab& tab) const;
    /// Whether another store has arrived since this model was made.
    bool RequiresRefresh(const StoreDomainController& storeDC) const;

    /// The group of the hyperdrive tabs is found only when there is one for it to hold.
    Ref<StoreTabData> GetTab(uint64_t tabId) const;
    /// 0 for an unknown tab.
    int GetTabIndex(uint64_t tabId) const;
    /// Falls back on the tabs that have it as a showcase item.
    Ref<StoreTabData> GetTabWithItem(uint64_t itemId) const;
    uint64_t GetTabIdWithItem(uint64_t itemId) const;
    Ref<StoreTabData> GetSpecialOfferGroupTab() const;
    Ref<StoreTabData> GetHyperDriveGroupTab() const;
    Ref<StoreTabData> GetShipmentTab() const;

    Ref<StoreItemData> GetItem(uint64_t itemId) const;
    bool CanPurchaseItem(uint64_t itemId) const;
    /// Also drops the tabs that are left empty. Tells whether an item went.
    bool RemoveExpiredItems();

    std::vector<Ref<StoreTabData>> TabData;
    /// Replaces the store's own heading when it is not empty.
    std::string TitleOverrideKey;

private:
    Ref<StoreTabData> GetTabOfSize(Serverproto::StoreItemSize itemSize) const;

    TabIds _targetTabIds;
    DateTime _creationTime;
};

/// What the details popup shows of one offer.
struct StoreItemDetail {
    std::string TitleText{};
    std::string ShortDescriptionText{};
    std::string DescriptionText{};
    std::vector<Message<Serverproto::StoreItemGrant>> Grants{};
    std::vector<Message<Serverproto::Unit>> Units{};
    Message<Serverproto::HyperdriveProgressionInfo> HyperDriveRewards =
        NewMessage<Serverproto::HyperdriveProgressionInfo>();
};

}  // namespace Taviolo

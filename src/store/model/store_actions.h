#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class StoreItemData;
class StoreTabData;

/// The current special offers, highest priority first.
struct DSpecialOfferDynamicMessageAction {
    std::vector<Message<Serverproto::StoreItem>> SpecialOffers{};
};

struct DAvailableStoreItemIdsUpdatedAction {
    std::vector<uint64_t> StoreItemIds{};
};

struct DAvailableDailyRewardIdsUpdatedAction {
    std::vector<uint64_t> DailyRewardIds{};
};

/// The store was loaded, or refreshed by a purchase.
struct DStoreResponseAction {
    Message<Serverproto::StoreResponse> Store{};
};

/// What a purchase granted and took. The delta has been applied already.
struct DBuyStoreItemInventoryDeltaAction {
    Message<Serverproto::InventoryDelta> Delta{};
};

struct DNextFreeStoreItemTimeChangeAction {
    uint64_t NextFreeStoreItemTimestamp = 0;
};

struct DStampStatusAction {
    std::vector<Message<Serverproto::StoreStampRewardInfo>> StampRewards{};
};

struct DHyperDriveRewards {
    Message<Serverproto::HyperdriveProgressionInfo> HyperdriveProgressionInfo{};
};

/// How many of today's rewards for store videos have been claimed.
struct DStoreAdRewardCountUpdated {
    uint64_t WatchedCount = 0;
};

/// The store domain has taken in a store.
struct DStoreDataChangedAction {};

/// Another special offer has the highest priority, or none is left.
struct DSpecialOfferChangedAction {};

struct DStoreTabViewedAction {
    Ref<StoreTabData> StoreTab{};
};

struct DStoreSpecialOfferViewedAction {
    uint64_t StoreItemId = 0;
};

struct DNewStorePacksAcknowledgedAction {};

struct DNewDailyRewardPreviewsAcknowledgedAction {};

/// A button of a store item was tapped.
struct DStoreItemAction {
    enum class Type { Buy, ShowDetails, Gift, ShowSecondaryDetails, ShowItemLockMsg };

    Type ActionType{};
    Ref<StoreItemData> ItemData{};
    std::string GiftId{};
    /// Whose button it was. A controller acts only on the actions of its own views.
    Ref<Object> OwnerIdentifier{};
    std::string TelemetryItemLocation{};
    /// Which of the item's costs the player chose; 0 for the default.
    uint64_t CostItemId = 0;
};

/// The player sets out to fight for an item. Without a goal, its next promotion or unlock is the goal.
struct DCacheItemFindIdAction {
    uint64_t ItemId = 0;
    std::optional<int64_t> GoalCount{};
};

struct DClearItemFindIdAction {};

struct DStampRewardedLogAction {
    Message<Serverproto::StoreStampRewardInfo> StampInfo{};
};

/// The stamp card drops down over the top of the store's page, or folds up again, over `Seconds`: what it
/// stands over gives way while it stands open.
struct DStampCardStandsOpenAction {
    bool IsOpen = false;
    float Seconds = 0.0f;
};

}  // namespace Taviolo

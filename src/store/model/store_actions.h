#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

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

}  // namespace Taviolo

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

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "engine/core/any.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An item row was tapped. Its owner decides what that does.
struct DInventoryItemListItemAction {
    uint64_t ItemId = 0;
    Ref<Object> OwnerIdentifier{};
    bool IsVipExclusive = false;
};

/// A drop of a loot table or an item count list was tapped.
struct DClubRewardChestInfoItemDetailsDropListItemAction {
    Message<Serverproto::ItemCountRange> Detail{};
};

/// A bonus loot period has run out.
struct DBonusLootExpiredAction {
    bool IsActive = false;
};

}  // namespace Taviolo

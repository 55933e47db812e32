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

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The details popup's buy button.
struct DStoreItemDetailsViewAction {
    enum class Type { Buy, ItemLockedMsg };

    Type ActionType{};
    /// The currency of the price that the button showed; 0 for the default.
    uint64_t CostItemId = 0;
    uint64_t OddsItemId = 0;
};

/// A grant of the odds list was tapped: its options open, or close when they were open.
struct DStoreItemOddsPopupGrantAction {
    enum class Type { Clicked };

    Type ActionType{};
    Message<Serverproto::StoreItemGrant> Grant{};
};

struct DStoreItemGrantOddsPopupOptionAction {
    enum class Type { Clicked };

    Type ActionType{};
    Message<Serverproto::StoreItemGrantOption> Option{};
};

/// The arrows of a unit upgrade: its stats or its abilities.
struct UnitUpgradePreViewAction {
    enum class Type { NavLeft, NavRight };

    Type NavType{};
};

}  // namespace Taviolo

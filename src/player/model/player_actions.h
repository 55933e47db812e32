#pragma once

#include <cstdint>
#include <vector>
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A whole new player record has come from the server.
struct DPlayerChangeAction {
    Message<Serverproto::Player> Player{};
};

/// The new record has been taken in.
struct DPlayerChangeProcessedAction {
    /// Also true for the first record.
    bool PlayerAccountChanged = false;
};

struct DPlayerCollectionPowerDynamicMessageAction {
    uint64_t NewCollectionPower = 0;
};

struct DShowVipProfileBgDynamicMessage {
    bool ShowVipBg = false;
};

struct DPlayerVipStatusUpdatedAction {
    uint64_t ExpireTimestamp = 0;
};

/// The server has granted or taken something.
struct DInventoryDeltaAction {
    enum class Type { None, BattleStart };

    Message<Serverproto::InventoryDelta> Delta{};
    Type DeltaType{};
};

/// What the player has spent so far, in US dollars.
struct DPlayerTotalSpendChangeAction {
    float TotalSpend = 0;
};

/// Energy was bought, for the given time today.
struct DEnergyRefreshAction {
    uint64_t EnergyItemId = 0;
    uint64_t DailyPurchases = 0;
};

struct DClaimDailyEnergyGiftAction {
    uint64_t EnergyItemId = 0;
    std::vector<Message<Serverproto::PlayerEnergyDailyGifts>> DailyGifts{};
};

}  // namespace Taviolo

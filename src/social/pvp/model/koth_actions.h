#pragma once

#include <cstdint>
#include <string>

#include "framework/tessark.h"

namespace Taviolo {

/// A tap on the hill lobby's own buttons.
struct DKothLobbyViewAction {
    enum class Type {
        Rewards = 0,
        Inventory = 1,
        Leaderboard = 2,
        RefreshOpponents = 3,
        RefreshCooldown = 4,
        SetDefense = 5,
        ShowInfo = 6,
        HideInfo = 7,
        BattleHistory = 8,
        Shipment = 9,
        RefreshCooldownForAd = 10,
    };

    Type ActionType{};
};

/// A tap on one of the hill lobby's opponents: their profile or the attack.
struct DKothLobbyOpponentAction {
    enum class Type { Profile = 0, Battle = 1 };

    Type ActionType{};
    std::string PlayerId;
    uint64_t PlayerRank = 0;
};

}  // namespace Taviolo

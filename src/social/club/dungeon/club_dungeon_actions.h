#pragma once

#include <cstdint>

namespace Taviolo {

/// A button of the dungeon screen.
struct DClubDungeonViewAction {
    enum class Type : int32_t { ShowShipments = 0, BonusAttempt = 1, ShowEventDetails = 2, ShowVip = 3 };

    Type ActionType{};
};

/// A tap on a node of the dungeon's maps, on the club mates standing there, or beside the nodes.
struct DClubDungeonNodeAction {
    enum class Type : int32_t { Select = 0, Deselect = 1, ShowPlayers = 2 };

    Type ActionType{};
    uint64_t NodeId = 0;
};

}  // namespace Taviolo

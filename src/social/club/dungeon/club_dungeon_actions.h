#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Engine {
class SceneObject;
}

namespace Taviolo {

/// A button of the dungeon screen.
struct DClubDungeonViewAction {
    enum class Type : int32_t { ShowShipments = 0, BonusAttempt = 1, ShowEventDetails = 2, ShowVip = 3 };

    Type ActionType{};
};

/// A tap on a node of the dungeon's maps, on the club mates standing there, or beside the nodes.
struct DClubDungeonNodeAction {
    enum class Type : int32_t { Select = 0, Deselect = 1, ShowPlayers = 2 };

    DClubDungeonNodeAction(Type type, uint64_t nodeId) : ActionType(type), NodeId(nodeId) {}
    explicit DClubDungeonNodeAction(Type type) : ActionType(type) {}

    Type ActionType{};
    uint64_t NodeId = 0;
};

/// A door of the door choice was tapped. The index is the door's place in its map's list of doors.
struct DClubDungeonDoorSelected {
    int32_t DoorIndex = 0;
    Ref<SceneObject> Door;
};

}  // namespace Taviolo

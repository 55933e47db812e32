#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ExpeditionRoomTile;

/// A cell of an expedition board.
struct ExpGridPosition {
    int32_t x = 0;
    int32_t y = 0;

    static ExpGridPosition Of(const Serverproto::ExpRoomStub& room) { return {room.x(), room.y()}; }

    auto operator<=>(const ExpGridPosition&) const = default;
};

struct ExpGridPositionHash {
    size_t operator()(const ExpGridPosition& position) const {
        return std::hash<int64_t>{}((static_cast<int64_t>(position.x) << 32) ^
                                    static_cast<uint32_t>(position.y));
    }
};

/// The visibility of each room of a floor, by its cell, in the order of the layout.
using ExpRoomStates = OrderedMap<ExpGridPosition, Serverproto::ExpRoomVisibility, ExpGridPositionHash>;

/// The value types of the board's controller, which its view and tiles share.
struct ExpeditionBoardControllerTypes {
    /// What the deploy rooms of the floor add to its boss: one modifier for each deploy room not yet
    /// completed.
    struct FloorWideBossModifiers {
        FloorWideBossModifiers() = default;
        explicit FloorWideBossModifiers(std::vector<uint64_t> mutatorIds)
            : MutatorIDs(std::move(mutatorIds)),
              ActiveMutatorCount(static_cast<int32_t>(MutatorIDs.size())) {}

        std::vector<uint64_t> MutatorIDs;
        int32_t ActiveMutatorCount = 0;
    };

    /// Serves the boss room's node with the board's modifiers as they are now; the board keeps it current.
    struct FloorWideBossModifiersProvider final : Object {
        FloorWideBossModifiers Current;
    };

    struct DBossModifiersChangedAction {
        FloorWideBossModifiers BossModifiers{};
    };

    /// The view has shown these states, as when a chest room played its opening.
    struct DSetSeenRoomsAction {
        ExpRoomStates SeenRooms{};
    };

    /// The states of a floor's rooms as last shown to the player, as they are stored.
    struct SeenRoomData {
        static SeenRoomData From(const ExpRoomStates& states);
        /// Throws on text that is not such data.
        static SeenRoomData FromJson(const std::string& text);

        std::string ToJson() const;
        /// Pairs the lists by index; the longer list's tail is dropped.
        ExpRoomStates ToStates() const;

        std::vector<ExpGridPosition> Rooms;
        /// The visibility of the room at the same index.
        std::vector<int32_t> States;
    };
};

/// The kinds of room whose sections of the room info popup the player left open; one set serves a whole
/// visit of the board.
struct ExpandedRoomTypes final : Object {
    std::set<Serverproto::ExpRoomTypes> Types;
};

/// A tap on the board: on a room, or on one of its buttons.
struct DExpeditionBoardViewAction {
    enum class Type { RoomClicked = 0, ToggleMarkingMode = 1, CancelMarking = 2, RoomInfoClicked = 3 };

    Type ActionType = Type::RoomClicked;
    /// Only with `RoomClicked`.
    Message<Serverproto::ExpRoomStub> Room{};
    Ref<ExpeditionRoomTile> Tile{};
};

/// The deploy popup has closed: rooms that its deploys opened may now reveal themselves.
struct DExpeditionBoardRoomInfoPopupClosedAction {};

/// A deploy sent from the deploy popup failed with this code. One whose answer never came may have been made.
struct DExpeditionDeployFailedAction {
    int64_t Code = 0;
};

/// A section of the room info popup was opened or closed.
struct DExpeditionFloorRoomInfoViewAction {
    enum class Type { RoomTypeExpanded = 0, RoomTypeCollapsed = 1 };

    Type ActionType = Type::RoomTypeExpanded;
    std::optional<Serverproto::ExpRoomTypes> ExpandedOrCollapsedRoomType{};
};

}  // namespace Taviolo

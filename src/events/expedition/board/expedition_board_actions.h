#pragma once

#include <compare>
#include <cstdint>
#include <optional>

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

/// A section of the room info popup was opened or closed.
struct DExpeditionFloorRoomInfoViewAction {
    enum class Type { RoomTypeExpanded = 0, RoomTypeCollapsed = 1 };

    Type ActionType = Type::RoomTypeExpanded;
    std::optional<Serverproto::ExpRoomTypes> ExpandedOrCollapsedRoomType{};
};

}  // namespace Taviolo

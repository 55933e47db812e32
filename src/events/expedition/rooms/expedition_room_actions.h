/*
 * Defines the messages that the room popups dispatch when the player taps something. ActionType
 * says what was tapped, and the constructor used decides which of the other fields carry data, so
 * a handler should check the type before it reads them.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A tap in the battle room popup: a battle to join or that is busy, a mutator, or the refresh.
struct DExpeditionBattleRoomViewAction {
    enum class Type { JoinBattle = 0, BattleIsActive = 1, ClickedMutator = 2, RefreshBattles = 3 };

    // For taps that need no data: the index stays -1, the depth 0 and the messages empty.
    explicit DExpeditionBattleRoomViewAction(Type type) : ActionType(type) {}
    // The enum is scoped, so its ClickedMutator value does not clash with the field of that name.
    DExpeditionBattleRoomViewAction(Type type, Message<Serverproto::BattleMutator> mutator)
        : ActionType(type), ClickedMutator(std::move(mutator)) {}
    DExpeditionBattleRoomViewAction(Type type, int32_t battleIndex, uint32_t floorDepth,
                                    Message<Serverproto::ExpRoomStub> room,
                                    Message<Serverproto::ExpBattleRoom> battleRoom)
        : ActionType(type),
          BattleIndex(battleIndex),
          FloorDepth(floorDepth),
          RoomData(std::move(room)),
          BattleRoomData(std::move(battleRoom)) {}

    Type ActionType;
    // -1 means that no battle was given, since 0 is a valid index.
    int32_t BattleIndex = -1;
    uint32_t FloorDepth = 0;
    Message<Serverproto::ExpRoomStub> RoomData;
    Message<Serverproto::ExpBattleRoom> BattleRoomData;
    Message<Serverproto::BattleMutator> ClickedMutator;
};

/// A tap in the boss room popup.
struct DExpeditionBossRoomViewAction {
    enum class Type { JoinBattle = 0, BattleIsActive = 1, ClickedMutator = 2 };

    explicit DExpeditionBossRoomViewAction(Type type) : ActionType(type) {}
    DExpeditionBossRoomViewAction(Type type, Message<Serverproto::BattleMutator> mutator)
        : ActionType(type), ClickedMutator(std::move(mutator)) {}
    // Unlike the battle room's action, this one carries the room stub but no separate room
    // details.
    DExpeditionBossRoomViewAction(Type type, int32_t battleIndex, uint32_t floorDepth,
                                  Message<Serverproto::ExpRoomStub> room)
        : ActionType(type), BattleIndex(battleIndex), FloorDepth(floorDepth), RoomData(std::move(room)) {}

    Type ActionType;
    int32_t BattleIndex = -1;
    uint32_t FloorDepth = 0;
    Message<Serverproto::ExpRoomStub> RoomData;
    Message<Serverproto::BattleMutator> ClickedMutator;
};

/// The Deploy button: the units selected, in the order chosen.
struct DDeployRoomDeployUnitsAction {
    // The order matters to the receiver, so it must not be sorted on the way.
    std::vector<Message<Serverproto::Unit>> Units;
};

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The set-up of one battle. Its nested records describe the players, units, abilities and stages.
using BattleBootstrap = Serverproto::BattleLib_Bootstrap;
/// One instant of a battle, as its engine reports it.
using BattleUpdate = Serverproto::BattleLib_UpdateResult;

/// No unit, player or ability.
inline constexpr uint8_t INVALID_BYTE_ID = 255;
/// The source of a visual that no engine record started.
inline constexpr uint16_t INVALID_SHORT_ID = 65535;

/// What an engine's unit, player, team, spawn, encounter or ability id, which travels in 32 bits, stands for
/// here. One that does not fit in a byte names none: its low byte would name another.
constexpr uint8_t ByteId(int64_t id) {
    return id >= 0 && id < INVALID_BYTE_ID ? static_cast<uint8_t>(id) : INVALID_BYTE_ID;
}

}  // namespace Taviolo

#pragma once

#include <cstdint>

namespace Taviolo {

/// The icon types of the effects that change how a unit may act or be targeted.
enum class BattleEffectType : uint32_t {
    SLEEP = 28,
    STEALTH = 29,
    STUN = 30,
    TAUNT = 31,
    SILENCE = 39,
    STASIS = 40,
    PROTECT = 70
};

}  // namespace Taviolo

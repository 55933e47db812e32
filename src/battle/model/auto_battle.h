#pragma once

#include <array>

#include "engine/core/errors.h"

namespace Taviolo::AutoBattle {

/// Stored in the preferences, and sent to the battle server, by number.
enum class Speed { Low, Medium, High, Insane };

inline constexpr int NUM_SPEEDS = 4;
inline constexpr std::array<float, NUM_SPEEDS> s_timeScale{1.0f, 1.5f, 2.0f, 3.0f};

constexpr bool IsSpeed(int index) {
    return index >= 0 && index < NUM_SPEEDS;
}

inline float TimeScaleOf(Speed speed) {
    return Engine::At(s_timeScale, static_cast<int>(speed));
}

}  // namespace Taviolo::AutoBattle

#pragma once

#include <cstdint>

namespace Taviolo {

/// A difficulty row was chosen; `Difficulty` is its index among the definition's levels.
struct DExpeditionSelectDifficulty {
    int32_t Difficulty = 0;
};

/// Room for further requests of the difficulty screen; none are made yet.
struct DExpeditionDifficultySelectViewAction {
    enum class Type {};

    Type ActionType{};
};

}  // namespace Taviolo

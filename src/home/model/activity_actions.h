#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Taviolo {

/// Claims an activity, by its definition id. `SelectedOption` counts the reward choices from 1; 0 for none.
struct DPlayerActivityClaimAction {
    uint64_t ActivityId = 0;
    uint64_t SelectedOption = 0;
};

}  // namespace Taviolo

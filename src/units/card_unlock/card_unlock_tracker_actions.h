#pragma once

#include <cstdint>

namespace Taviolo {

/// A button of the popup of cards that can now be unlocked.
struct DCardUnlockTrackerViewAction {
    enum class Type : int32_t { Close, Unit, Spell };

    Type ActionType{};
    uint64_t CardDefId = 0;
};

}  // namespace Taviolo

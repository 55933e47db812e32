#pragma once

#include <cstdint>

namespace Taviolo {

/// The player has looked at a pin, which is then no longer new.
struct DPinViewedAction {
    uint64_t PinId = 0;
    /// False leaves the badges to be counted again later.
    bool ImmediatelyUpdateAllBadges = true;
};

}  // namespace Taviolo

#pragma once

#include <cstdint>

namespace Taviolo {

/// A unit was chosen in the list of those that can use a gear.
struct DUnitGearUsedByAction {
    uint64_t UnitDefinitionId = 0;
};

}  // namespace Taviolo

#pragma once

#include <cstdint>
#include "framework/badges/badging_source.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// The player has opened a newly unlocked feature.
struct DClearUnlockedFeatureBadgeAction {
    Gamedata::LockableFeature Feature{};
};

/// An activity has been selected in a list.
struct DClearNewPlayerActivityBadgeAction {
    BadgingSource BadgingType{};
    uint64_t ActivityId = 0;
};

// Something that was marked as new has been looked at.
struct DUnitSkinsViewedProcessedAction {};

struct DNewEmoteViewedProcessedAction {};

struct DNewPinViewedProcessedAction {};

}  // namespace Taviolo

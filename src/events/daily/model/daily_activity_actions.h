#pragma once

#include <cstdint>

#include "events/daily/model/daily_activity_energy_util.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An activity row was tapped.
struct DDailyActivityListItemAction {
    Message<Serverproto::PlayerActivity> Activity{};
};

/// A row of a daily energy gift was tapped.
struct DDailyEnergyGiftListItemAction {
    DailyEnergyGiftListItemData EnergyGiftData{};
};

/// The claim button was tapped while a gift of that energy was selected.
struct DDailyEnergyGiftClaimAction {
    uint64_t EnergyItemId = 0;
};

}  // namespace Taviolo

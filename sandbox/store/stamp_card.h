#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

inline constexpr uint64_t FIRST_STAMP_CARD_ID = 33001;

/// The player's stamp card, a fresh one when none has been started.
BasicStampProgressInfo& StampCardOf(World& world);
/// Stamps the purchase's tokens on the card, with the rewards they bring, and starts a new card once it is
/// full.
void AwardStamps(World& world, const StoreItem& item, BuyStoreItemResponse& response);

}  // namespace Taviolo::Sandbox

#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

inline constexpr uint64_t FIRST_STAMP_CARD_ID = 33001;
/// The card that follows the first, and follows itself: it runs for a week, and one that runs out before it
/// is full is replaced by a fresh one.
inline constexpr uint64_t WEEKLY_STAMP_CARD_ID = 33002;

/// The player's stamp card: a fresh first one when none has been started, a fresh weekly one when the
/// weekly one ran out.
BasicStampProgressInfo& StampCardOf(World& world);
/// Stamps the purchase's tokens on the card, with the rewards they bring, and starts a new card once it is
/// full.
void AwardStamps(World& world, const StoreItem& item, BuyStoreItemResponse& response);

}  // namespace Taviolo::Sandbox

#pragma once

#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo::StoreExtensions {

/// An offer counts as limited only while more than this is left of its limit.
constexpr int PURCHASE_LIMIT_TIMER_BUFFER_S = 1;
/// A limit counts as recently expired during the second that begins this long after it elapsed.
constexpr int PURCHASE_LIMIT_TIMER_EXPIRY_WINDOW_S = 1;

// Absent limits are neither.
bool IsLimited(const Serverproto::PurchaseLimits& purchaseLimits);
bool IsRecentlyExpired(const Serverproto::PurchaseLimits& purchaseLimits);

/// The product under which this platform sells the offer; empty for one that is paid in the game's
/// currencies.
std::string PlatformIapProductId(const Serverproto::StoreItem& storeItem);
/// The same for the full-price pack of which the offer is the discounted version.
std::string DiscountedPlatformIapProductId(const Serverproto::StoreItem& storeItem);

}  // namespace Taviolo::StoreExtensions

#pragma once

#include <string>
#include <vector>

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

/// Whether a screen of the store lays out a tab of this item size: a tab of an unknown size, or of none,
/// would show no offer at all.
bool HasLayout(Serverproto::StoreItemSize size);
/// Whether the special-offer popup has a tile for the offer's popup size.
bool HasPopupLayout(const Serverproto::StoreItem& offer);

/// Whether the stamps of a purchase filled their card, so that its chest comes with them.
bool FillsItsCard(const Serverproto::StoreStampRewardInfo& reward);
/// What the stamps of a purchase grant besides the purchase, in the order the stamp card grants it: the
/// special slot's reward, the token bar's, and the chest of a card that they filled.
std::vector<Message<Serverproto::InventoryDelta>> StampGrants(
    const Message<Serverproto::StoreStampRewardInfo>& reward);

}  // namespace Taviolo::StoreExtensions

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The video pack, which the reveal also offers as a free chest.
inline constexpr uint64_t AD_CHEST_ID = 31013;
/// The pack of gems or gold, which home's carousel also offers.
inline constexpr uint64_t HERO_CHEST_ID = 31010;
/// The pack of gold that may be bought once a day.
inline constexpr uint64_t DAILY_SUPPLY_ID = 31011;
/// The pack that stays locked below level 20, which home's carousel also shows.
inline constexpr uint64_t VETERAN_CHEST_ID = 31014;
/// The bundle that also sends gifts to the buyer's club mates.
inline constexpr uint64_t CLUB_FEAST_ID = 31082;
/// The raid tickets that it adds to the buyer's club's pool.
inline constexpr uint32_t CLUB_FEAST_RAID_TICKETS = 5;
/// The store's tab of supplies, to which a raid and an event group link.
inline constexpr uint64_t SUPPLIES_TAB_ID = 30030;
/// The chest that fills as it is bought, three times a day: the day's store-chest activity counts them.
inline constexpr uint64_t EXPLORERS_TROVE_ID = 31016;
inline constexpr uint64_t EXPLORERS_TROVE_ACTIVITY_ID = 34001;
inline constexpr uint64_t EXPLORERS_TROVE_A_DAY = 3;
/// The pack whose boost brings Brindle: for a player who has Brindle already, a level more.
inline constexpr uint64_t BRINDLES_BANNER_ID = 31017;

/// The store as this player sees it now: limits run, and offers that have expired are gone.
StoreResponse StoreOf(World& world);
/// What the store offers now, and the special offers that the player has earned.
void PushSpecialOffers(World& world);
/// The first purchase earns the special offers.
void EarnSpecialOffers(World& world);
/// When the first of the store's free offers that cannot be had now comes back, in server seconds: 0 when
/// every free offer can be had.
uint64_t NextFreeItemTime(const StoreResponse& store, uint64_t now);
/// Null for an id that the store does not offer.
const StoreItem* FindStoreItem(const StoreResponse& store, uint64_t itemId);
/// The units that the offer's boost raises, as its purchase leaves them: what its details preview, and what
/// the purchase puts in the player's collection.
std::vector<serverproto::Unit> UnitsBoostedBy(World& world, const StoreItem& item);
/// The groups of the offer that its purchase draws by chance, as its details list them: the hero chest's
/// bonus draw.
std::vector<StoreItemGrant> ChanceGrantsOf(World& world, const StoreItem& item);
/// How far a drive of the hyperdrive carries the player, as its purchase would leave the player now: what
/// its details preview, and what the purchase answers. Empty for any other offer.
std::optional<HyperdriveProgressionInfo> DriveProgressionOf(World& world, const StoreItem& item);
/// Whether the player may buy the offer now as far as its store chest goes: a chest filled today is not
/// sold again until tomorrow.
bool IsStoreChestOpen(World& world, const StoreItem& item);
/// The items that the offer grants, the limit that it runs into, the store chest that it fills, what a
/// hyperdrive drives on, and the whole store again when the purchase changed it.
void GrantStoreItem(World& world, const StoreItem& item, BuyStoreItemResponse& response);

}  // namespace Taviolo::Sandbox

#pragma once

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The task of the sample season's paid track that campaign battles move on, one enemy defeated at a time.
inline constexpr uint64_t SEASON_DEFEATS_TASK_ID = 25304;

/// The running season, of those that overlap the one that began last; null for none.
const Gamedata::PassportSeason* ActivePassportSeason(const World& world);

/// Whether the player holds the running season's gold pass, which opens its paid track.
bool HoldsTheSeasonsGoldPass(World& world);

/// Grants the rewards of every season level that the player's xp has passed since it stood at `xpBefore`, as
/// the delta's season level-up, in the passes that the player holds.
void GrantPassportSeasonLevelUps(World& world, InventoryDelta* delta, int64_t xpBefore);

/// When `itemId` is a pass of the running season that the player does not hold yet, grants it, with that
/// pass's rewards of every level that the player has reached already (what the pass would have given them so
/// far) as the delta's season level-up. False, granting nothing, for any other item.
bool GrantPassportSeasonPass(World& world, InventoryDelta* delta, uint64_t itemId);

/// The player's count of the running season's xp; 0 without a season.
int64_t PassportSeasonXp(World& world);

/// After a claim: a season activity does not come back, and the season levels that its xp reached are
/// granted.
void NoteActivityClaimed(World& world, uint64_t activityId, InventoryDelta* delta, int64_t xpBefore);

}  // namespace Taviolo::Sandbox

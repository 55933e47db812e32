#pragma once

#include <cstdint>

#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo::CollectionScoreUtility {

/// The points for a unit's level, rarity, abilities and gear. What the table does not cover is worth 0.
uint64_t GetUnitScore(const Serverproto::Unit& unit, const Gamedata::CollectionScoreTable* scoreTable);

}  // namespace Taviolo::CollectionScoreUtility

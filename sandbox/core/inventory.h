#pragma once

// Giving and taking. Each function changes the player's record and notes the change in `delta`, which may be
// null when nobody is to be told, as when a test seeds the player.

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

int64_t CountOf(World& world, uint64_t itemId);
void SetCount(World& world, uint64_t itemId, int64_t count);
/// The gems for `missing` of a currency at `gemsForEach` each, as the client prices them: fractions of a gem
/// are dropped, but nothing is free, and a price past 64 bits is the largest, which no one can pay.
int64_t GemsFor(int64_t missing, float gemsForEach);

/// Player experience brings its level-ups. The id of a unit or of a spell grants that, or shards in place of
/// a unit that is owned already. An item that only clubs hold is noted, but not kept. A profile trophy is
/// held once: one already held is neither granted nor noted again. Pieces of a skin past those that it takes
/// are granted as gold, and the delta names each such conversion.
void Grant(World& world, InventoryDelta* delta, uint64_t id, int64_t count = 1);
/// What earning an item earns besides: `earned` runs after each grant of an item that the player keeps, and
/// may note more in the delta that tells it, which is null when nobody is to be told.
///
///     const EarningRegistration SPRINT{&EarnSprintPoints};
struct EarningRegistration {
    explicit EarningRegistration(void (*earned)(World&, InventoryDelta* delta, uint64_t itemId,
                                                int64_t count));
};
/// Refuses when the player has too few: with `EnergyOutOfSyncError` for an energy, otherwise `BadRequest`.
void Take(World& world, InventoryDelta* delta, uint64_t itemId, int64_t count);

void Grant(World& world, InventoryDelta* delta, Gamedata::TableList<Gamedata::ItemCount> items);
void Take(World& world, InventoryDelta* delta, Gamedata::TableList<Gamedata::ItemCount> items);
void Grant(World& world, InventoryDelta* delta, const google::protobuf::RepeatedPtrField<ItemCount>& items);
void Take(World& world, InventoryDelta* delta, const google::protobuf::RepeatedPtrField<ItemCount>& items);

/// Null when the player does not own it. `Found(FindUnit(world, id))` refuses then.
serverproto::Unit* FindUnit(World& world, uint64_t definitionId);
serverproto::Spell* FindSpell(World& world, uint64_t definitionId);
PlayerEnergyTracker* FindEnergyTracker(World& world, uint64_t itemId);

/// Works out the stats anew, and stores the record in place of the player's own or as a new one.
void PutUnit(World& world, InventoryDelta* delta, serverproto::Unit unit);
void PutSpell(World& world, InventoryDelta* delta, serverproto::Spell spell);

/// The highest ability id that a unit record holds a level for. Entry k of a record's levels is the ability
/// of id k, so an id of damaged game data far past this would have the record grow without end.
constexpr int MAX_ABILITY_ID = 255;

/// Whether a unit record can hold a level for the ability of this id.
bool HoldsAbilityLevel(int abilityId);

/// Whole records that nobody owns yet: for rewards, opponents and previews. A rarity of 0 is the one at which
/// the unit unlocks.
serverproto::Unit MakeUnit(const World& world, uint64_t definitionId, uint64_t level = 1, uint64_t rarity = 0,
                           uint64_t gearTier = 1);
serverproto::Spell MakeSpell(const World& world, uint64_t definitionId, uint64_t level = 1);

/// How a battle's details show an enemy of that unit at that level, before the battle.
EnemyUnitPreview EnemyPreview(const World& world, uint64_t unitId, uint64_t level);

}  // namespace Taviolo::Sandbox

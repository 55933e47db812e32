/*
 * Adds up a unit's score from tables in which entry N holds the points for reaching step N. Level,
 * rarity and abilities go through the same running sum, while gear also counts filled slots.
 * GetUnitScore adds the four parts, which do not depend on one another, and reads a null table as
 * an empty one.
 */
#include "player/model/collection_score_utility.h"

#include <algorithm>
#include <utility>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "gamedata/owned_records.h"

namespace Taviolo::CollectionScoreUtility {

namespace {

constexpr uint32_t SLOTS_PER_GEAR_TIER = 6;

using Points = Gamedata::ListView<uint32_t>;

/// The points of the steps from 1 to `reached`. The record's value is taken whole, so that one past 32 bits
/// has reached every step of the table, not an early one or none.
template <class Sum = uint64_t>
Sum SumUpTo(Points points, uint64_t reached) {
    Sum sum = 0;
    // Entry 0 is skipped and the table's end caps the sum: with {0, 5, 7}, reaching 2 gives 12,
    // and so does reaching 9.
    for (int step = 1; std::cmp_less_equal(step, reached) && step < points.size(); ++step) {
        sum += static_cast<Sum>(points[step]);
    }
    return sum;
}

uint64_t RarityPoints(const Serverproto::Unit& unit, const Gamedata::CollectionScoreTable& table) {
    const auto* modifier =
        List(table.UnitRarityModifier())
            .Find(&Gamedata::UnitCollectionScoreRarityModifier::Unit, unit.definition_id());
    const float points = SumUpTo<float>(List(table.UnitRarity()), unit.rarity()) *
                         (modifier != nullptr ? modifier->Value() : 1.0f);
    // A negative or NaN product gives 0. The upper bound comes before the cast because converting
    // a float that does not fit the integer is undefined.
    return points > 0 ? static_cast<uint64_t>(std::min<double>(
                            points, static_cast<double>(std::numeric_limits<int64_t>::max())))
                      : 0;
}

uint64_t AbilityPoints(const Serverproto::Unit& unit, const Gamedata::CollectionScoreTable& table) {
    const Gamedata::Unit* definition = Serverproto::Definition(unit);
    uint64_t points = 0;
    for (int index = 0; index < unit.ability_level_size(); ++index) {
        // With ability ids in use, the position in the unit's list doubles as the id, and a level
        // without a matching ability scores nothing.
        if (!definition->UseAbilityIds() ||
            List(definition->Abilities()).Find(&Gamedata::UnitAbility::Id, index) != nullptr) {
            points += SumUpTo(List(table.AbilityLevel()), unit.ability_level(index));
        }
    }
    return points;
}

uint64_t GearPoints(const Serverproto::Unit& unit, const Gamedata::CollectionScoreTable& table) {
    const uint64_t tier = unit.gear_tier();
    // Tier 0 has to leave here, since the unsigned `tier - 1` below would wrap round and sum the
    // whole table.
    if (tier < 1) {
        return 0;
    }
    const Points pointsPerSlot = List(table.GearTier());
    const uint64_t equipped = Engine::Lists::Count(unit.gear_slot_equipped(), std::identity());
    // Tiers below the current one count as fully equipped. With {0, 10, 20, 30}, tier 3 and 2
    // slots filled, that is (10 + 20) * 6 + 30 * 2 = 240.
    return SumUpTo(pointsPerSlot, tier - 1) * SLOTS_PER_GEAR_TIER +
           pointsPerSlot.AtOrDefault(Engine::Saturating::Cast<int64_t>(tier)) * equipped;
}

}  // namespace

uint64_t GetUnitScore(const Serverproto::Unit& unit, const Gamedata::CollectionScoreTable* scoreTable) {
    const Gamedata::CollectionScoreTable& table = OrEmpty(scoreTable);
    return SumUpTo(List(table.UnitLevel()), unit.level()) + RarityPoints(unit, table) +
           AbilityPoints(unit, table) + GearPoints(unit, table);
}

}  // namespace Taviolo::CollectionScoreUtility

/*
 * Computes one stat at a time in a fixed sequence: base and rarity values, growth by level, gear,
 * stone, rounding. The member overloads turn the ids of a unit record into game data and then call
 * the static overload, which does the arithmetic from its arguments alone. The sequence matters,
 * since level growth leaves gear out while the stone's bonus applies to the sum of both. Failures
 * come back as 0, so a caller cannot tell them from a stat that really is 0.
 */
#include "units/model/unit_stat_calculator.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/saturating.h"
#include "framework/logging/log.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"

namespace Taviolo {
namespace {

using StatType = UnitStatCalculator::StatType;

// Both constants express the same four decimals, one as a step and one as its inverse, so they
// must change together.
constexpr float ROUNDING_STEP = 0.0001f;
constexpr double STEPS_PER_UNIT = 10'000;

/// The column of a table that has one for each stat.
template <class Value, class Table>
Value ColumnOf(const Table* table, StatType stat) {
    // A null table is read as an empty row, so callers can pass on optional data unchecked. All
    // cases are compiled whichever stat is asked for, so each `Table` used here needs all of these
    // columns.
    const Table& row = OrEmpty(table);
    switch (stat) {
        case StatType::Offense:
            return row.Offense();
        case StatType::Defense:
            return row.Defense();
        case StatType::Health:
            return row.Health();
        case StatType::Recovery:
            return row.Recovery();
        case StatType::CritChance:
            return row.CritChance();
        case StatType::CritPower:
            return row.CritPower();
        case StatType::AttackSpeed_Deprecated:
            return row.AttackSpeed();
        case StatType::Speed:
            return row.Speed();
        case StatType::Potency:
            return row.Potency();
        case StatType::Tenacity:
            return row.Tenacity();
        case StatType::Accuracy:
            return row.Accuracy();
        case StatType::Evasion:
            return row.Evasion();
    }
    return {};
}

// Attack speed is answered with 0 without reading the column, which applies to base stats, rarity
// rows and merit items alike.
float GetUnitStatByStatType(const Gamedata::UnitStats* stats, StatType stat) {
    return stat == StatType::AttackSpeed_Deprecated ? 0.0f : ColumnOf<float>(stats, stat);
}

// Offense, defense and health are the stats that grow with level. The 0 for the others makes their
// growth term vanish, so they are the same at level 1 and level 50.
float GetStatProgressionTableDataByStatType(const Gamedata::StatProgressionTableData& growth, StatType stat) {
    switch (stat) {
        case StatType::Offense:
            return growth.Offense();
        case StatType::Defense:
            return growth.Defense();
        case StatType::Health:
            return growth.Health();
        default:
            return 0;
    }
}

bool IsGearSlotStatChecked(const Gamedata::UnitGearSlot* slot, StatType stat) {
    return ColumnOf<bool>(slot, stat);
}

float GetGearSlotValue(const Gamedata::GearSlotTable* table, StatType stat, int tierIndex,
                       int otherStatCount) {
    const auto* values = ColumnOf<const Gamedata::GearSlotTableStat*>(OrEmpty(table).Data(), stat);
    return GamedataExtensions::GetStatValue(values, tierIndex, otherStatCount);
}

float GetUnitStatFromThaumarStone(const Gamedata::InventoryItem* stone, StatType stat) {
    return ColumnOf<float>(OrEmpty(stone).SubData_as<Gamedata::ThaumarStoneSubData>(), stat);
}

/// All slots of the completed tiers and the equipped ones of the current tier. None when a tier is missing.
std::optional<float> SumGear(const Gamedata::Unit& unitDef, const Gamedata::GearSlotTable* table,
                             std::span<const bool> equipped, uint64_t gearTier, StatType stat) {
    const auto tiers = List(unitDef.GearTiers());
    // The tier counts from 1 while the list counts from 0, so a tier equal to the size is still
    // valid. `std::cmp_greater` compares the two by value, whatever their integer types.
    if (std::cmp_greater(gearTier, tiers.size())) {
        Log::Error(LogCategory::UnitStats, "invalid gear tier index");
        return std::nullopt;
    }
    float sum = 0;
    // Tier 0 runs no pass and returns a sum of 0, which is a valid result and distinct from the
    // empty optional of a failure.
    for (int tierIndex = 0; std::cmp_less(tierIndex, gearTier); ++tierIndex) {
        const Gamedata::UnitGearTier* tier = tiers[tierIndex];
        if (tier == nullptr) {
            Log::Error(LogCategory::UnitStats, "unable to get gear tier");
            return std::nullopt;
        }
        // For gear tier 3, indexes 0 and 1 are completed and count in full, while index 2 is the
        // current tier and depends on `equipped`.
        const bool isCompleted = std::cmp_less(tierIndex + 1, gearTier);
        for (int slotIndex = 0; slotIndex < UnitStatCalculator::NUMBER_OF_GEAR_SLOTS; ++slotIndex) {
            const Gamedata::UnitGearSlot* slot = List(tier->Slot()).AtOrDefault(slotIndex);
            // The index is checked before the span is read, since its `operator[]` does not have
            // to check. Slots past the end of a short span count as not equipped.
            const bool isWorn = isCompleted || (IsValidIndex(equipped, slotIndex) && equipped[slotIndex]);
            if (isWorn && IsGearSlotStatChecked(slot, stat)) {
                // The stat being summed is itself among the slot's stat types, so it is taken off:
                // a slot with offense and health has 1 other stat.
                const int otherStatCount = GamedataExtensions::GetNumberOfStatTypes(slot) - 1;
                sum += GetGearSlotValue(table, stat, tierIndex, otherStatCount);
            }
        }
    }
    return sum;
}

float MeritItemValue(const Gamedata::Unit& unitDef, uint64_t gearTier, StatType stat) {
    const Gamedata::UnitGearTierMeritItem* latest = nullptr;
    // Merit items do not add up: only the one with the highest grant tier that has been reached
    // counts. With grants at 3, 6 and 9, gear tier 7 takes the item of 6 alone. The list needs no
    // order, and before the first grant an empty row is read.
    for (const auto* item : List(unitDef.GearTierMeritItems())) {
        if (item->TierGrantedAt() <= gearTier &&
            (!latest || item->TierGrantedAt() > latest->TierGrantedAt())) {
            latest = item;
        }
    }
    return GetUnitStatByStatType(OrEmpty(latest).Stats(), stat);
}

float WithStone(float value, float bonus, StatType stat) {
    // Written as a negation so that a NaN bonus also leaves the value unchanged.
    if (!(bonus > 0)) {
        return value;
    }
    // For whole-number stats, a bonus of 0.03 on 20 is worth only 0.6 and is raised to a full
    // point, giving 21, while on 200 it gives 206. A value of 0 gains nothing.
    switch (stat) {
        case StatType::Offense:
        case StatType::Defense:
        case StatType::Health:
        case StatType::Recovery:
        case StatType::Speed:
            // These are whole numbers, so a stone is always worth at least one point.
            return value > 0 && value * bonus < 1 ? value + 1 : value + value * bonus;
        // Crit chance takes the bonus as points, not as a share: 0.2 with a bonus of 0.05 becomes
        // 0.25, where multiplying would give 0.21.
        case StatType::CritChance:
            return value + bonus;
        default:
            return value * (1 + bonus);
    }
}

/// To four decimals with halves going up, and then to the float that is nearest to that decimal. The record
/// holds no stat below 0, so negative data (and data that makes no number at all) previews as 0, the value
/// that the server then holds.
float Round(float value) {
    if (!(value > 0)) {
        return 0;
    }
    // A value of 0.12346 is about 1234.6 steps, and adding a half and flooring gives 1235, so
    // 0.1235. Multiplying by the float step can miss the nearest float, so the next line rebuilds
    // the decimal in double precision.
    const float stepped = std::floor(value / ROUNDING_STEP + 0.5f) * ROUNDING_STEP;
    return static_cast<float>(std::nearbyint(stepped * STEPS_PER_UNIT) / STEPS_PER_UNIT);
}

}  // namespace

float UnitStatCalculator::CalculateUnitStat(const Serverproto::Unit& unit, int level, StatType stat) const {
    const Gamedata::Unit* unitDef = FindDefinition(unit);
    if (unitDef == nullptr) {
        return 0;
    }
    const uint64_t stoneId = unit.thaumar_stone_id();
    // A stone id of 0 means no stone and is not looked up.
    const Gamedata::InventoryItem* stone = stoneId != 0 ? _gamedataDC->GetInventoryItem(stoneId) : nullptr;
    return CalculateWithTables(unit, *unitDef, level, stone, stat);
}

float UnitStatCalculator::CalculateUnitStat(const Serverproto::Unit& unit,
                                            const Gamedata::InventoryItem* thaumarStone,
                                            StatType stat) const {
    const Gamedata::Unit* unitDef = FindDefinition(unit);
    // A level past the core's 32 bits is past every level, never the early one its low bits would name.
    return unitDef != nullptr
               ? CalculateWithTables(unit, *unitDef, Engine::Saturating::Cast<uint32_t>(unit.level()),
                                     thaumarStone, stat)
               : 0;
}

float UnitStatCalculator::CalculateUnitStat(const Gamedata::Unit* unitDef,
                                            const Gamedata::StatProgressionTable* statProgressionTable,
                                            const Gamedata::GearSlotTable* gearSlotTable, uint32_t level,
                                            uint64_t rarity, std::span<const bool> gearSlotEquipped,
                                            uint64_t gearTier, const Gamedata::InventoryItem* thaumarStone,
                                            StatType stat) {
    // Covers a null definition as well as missing base stats, so `unitDef` can be dereferenced
    // from here on.
    if (OrEmpty(unitDef).BaseStats() == nullptr) {
        Log::Error(LogCategory::UnitStats, "unable to get base stats from unit");
        return 0;
    }
    // Taken whole: a rarity past 32 bits names no row, and rarity 0 the row before the first.
    const int64_t rarityIndex = Engine::Saturating::Sub<int64_t>(rarity, 1);
    const auto* growth = List(OrEmpty(statProgressionTable).GrowthAtRarity()).AtOrDefault(rarityIndex);
    if (growth == nullptr) {
        Log::Error(LogCategory::UnitStats, "invalid stat progression table id");
        return 0;
    }
    // An empty result is a failure and ends the calculation, while a sum of 0 just means that no
    // worn slot gives this stat.
    const std::optional<float> slots = SumGear(*unitDef, gearSlotTable, gearSlotEquipped, gearTier, stat);
    if (!slots) {
        return 0;
    }
    const float gear = *slots + MeritItemValue(*unitDef, gearTier, stat);

    // Unlike the growth row, a missing rarity row is no error and adds nothing.
    float own = GetUnitStatByStatType(unitDef->BaseStats(), stat) +
                GetUnitStatByStatType(List(unitDef->RarityProgression()).AtOrDefault(rarityIndex), stat);
    const float growthPerLevel =
        growth->BaseMultiplier() * GetStatProgressionTableDataByStatType(*growth, stat);
    // Only the growth is floored, so fractions of the base values survive. With 100 base, 20 from
    // rarity and 0.125 growth per level, level 5 adds floor(120 * 0.5) = 60, making 180. The level
    // becomes a float before 1 is taken off, because an unsigned level 0 would wrap around.
    own += std::floor(own * ((static_cast<float>(level) - 1) * growthPerLevel));

    // Continuing with 180, gear worth 30 makes 210, and a stone bonus of 0.1 on offense then makes
    // 231. For attack speed, gear is a factor instead of an addend.
    const float total = stat == StatType::AttackSpeed_Deprecated ? own * (1 + gear) : own + gear;
    return Round(WithStone(total, GetUnitStatFromThaumarStone(thaumarStone, stat), stat));
}

// Logs an unknown id but still returns null, so callers have to check the result.
const Gamedata::Unit* UnitStatCalculator::FindDefinition(const Serverproto::Unit& unit) const {
    const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(unit.definition_id());
    if (unitDef == nullptr) {
        Log::Error(LogCategory::UnitStats, "invalid unit id {0}", unit.definition_id());
    }
    return unitDef;
}

float UnitStatCalculator::CalculateWithTables(const Serverproto::Unit& unit, const Gamedata::Unit& unitDef,
                                              uint32_t level, const Gamedata::InventoryItem* thaumarStone,
                                              StatType stat) const {
    const auto* progression = _gamedataDC->GetStatProgressionTable(unitDef.StatProgressionTable());
    if (progression == nullptr) {
        Log::Error(LogCategory::UnitStats, "invalid stat progression table id {0}",
                   unitDef.StatProgressionTable());
    }
    const auto* gearSlots = _gamedataDC->GetGearSlotTable(unitDef.GearSlotTable());
    if (gearSlots == nullptr) {
        Log::Error(LogCategory::UnitStats, "invalid gear slot table id {0}", unitDef.GearSlotTable());
    }
    // Tested only after both lookups, so that one call logs both ids when both tables are missing.
    if (progression == nullptr || gearSlots == nullptr) {
        return 0;
    }
    // The span looks straight into the record's repeated field without copying, so it is valid
    // only while the record lives and the field is unchanged.
    const std::span<const bool> equipped(unit.gear_slot_equipped().data(), unit.gear_slot_equipped_size());
    return CalculateUnitStat(&unitDef, progression, gearSlots, level, unit.rarity(), equipped,
                             unit.gear_tier(), thaumarStone, stat);
}

}  // namespace Taviolo

#include "sandbox/core/unit_stats.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <type_traits>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t HEALTH_PER_POWER = 10;
constexpr uint64_t POWER_PER_ABILITY_LEVEL = 20;

constexpr float ROUNDING_STEP = 0.0001f;
constexpr double STEPS_PER_UNIT = 10'000;

/// To four decimals, halves going up, and then to the float nearest that decimal: what the client previews.
float Rounded(float value) {
    const float stepped = std::floor(value / ROUNDING_STEP + 0.5f) * ROUNDING_STEP;
    return static_cast<float>(std::nearbyint(stepped * STEPS_PER_UNIT) / STEPS_PER_UNIT);
}

/// A stat as the record holds it: never below 0, and a whole one no further than the screens show, which read
/// it as a signed 64-bit number; data past every number holds nothing rather than a value that no cast gives.
template <class Field>
Field Held(float value) {
    if constexpr (std::is_integral_v<Field>) {
        return static_cast<Field>(std::max<int64_t>(Saturating::Truncate<int64_t>(value), 0));
    } else {
        return std::isnan(value) ? 0.0 : std::max<double>(value, 0.0);
    }
}

/// One stat, across the tables that have a field for it.
struct Stat {
    float (*value)(const Gamedata::UnitStats&);
    bool (Gamedata::UnitGearSlot::*isRaisedBy)() const;
    const Gamedata::GearSlotTableStat* (Gamedata::GearSlotTableData::*gearValues)() const;
    float (Gamedata::ThaumarStoneSubData::*stoneBonus)() const;
    void (*set)(Unit&, float);
    bool isWhole;
};

#define STAT(Name, field)                                                                           \
    Stat {                                                                                          \
        [](const Gamedata::UnitStats& stats) { return static_cast<float>(stats.Name()); },          \
            &Gamedata::UnitGearSlot::Name, &Gamedata::GearSlotTableData::Name,                      \
            &Gamedata::ThaumarStoneSubData::Name,                                                   \
            [](Unit& unit, float value) { unit.set_##field(Held<decltype(unit.field())>(value)); }, \
            std::is_integral_v<decltype(std::declval<Unit>().field())>                              \
    }

const Stat OFFENSE = STAT(Offense, offense);
const Stat DEFENSE = STAT(Defense, defense);
const Stat HEALTH = STAT(Health, health);
const Stat CRIT_CHANCE = STAT(CritChance, crit_chance);
const std::array STATS{OFFENSE,
                       DEFENSE,
                       HEALTH,
                       CRIT_CHANCE,
                       STAT(CritPower, crit_power),
                       STAT(Recovery, recovery),
                       STAT(AttackSpeed, attack_speed),
                       STAT(Speed, speed),
                       STAT(Potency, potency),
                       STAT(Tenacity, tenacity),
                       STAT(Accuracy, accuracy),
                       STAT(Evasion, evasion)};

#undef STAT

bool IsSame(const Stat& left, const Stat& right) {
    return left.isRaisedBy == right.isRaisedBy;
}

float GrowthOf(const Stat& stat, const Gamedata::StatProgressionTableData& row) {
    if (IsSame(stat, OFFENSE)) {
        return row.Offense();
    }
    if (IsSame(stat, DEFENSE)) {
        return row.Defense();
    }
    return IsSame(stat, HEALTH) ? row.Health() : 0.0f;
}

constexpr int GEAR_SLOTS_PER_TIER = 6;

/// The tables that a unit's stats are worked out from. A unit whose data lacks one of them, or names a rarity
/// or a gear tier that the data has no row for, has no stats: the client previews 0 for it.
struct Tables {
    const Gamedata::UnitStats* base = nullptr;
    const Gamedata::StatProgressionTableData* growth = nullptr;
    const Gamedata::GearSlotTable* gear = nullptr;
};

std::optional<Tables> TablesOf(const World& world, const Gamedata::Unit& definition, const Unit& unit) {
    const auto* progression =
        List(world.Data().StatProgressionTable())
            .Find(&Gamedata::StatProgressionTable::Id, definition.StatProgressionTable());
    const auto* gear =
        List(world.Data().GearSlotTable()).Find(&Gamedata::GearSlotTable::Id, definition.GearSlotTable());
    const int64_t rarityIndex = Saturating::Sub<int64_t>(unit.rarity(), 1);
    const auto* growth = List(OrEmpty(progression).GrowthAtRarity()).AtOrDefault(rarityIndex);
    const bool hasTiers = unit.gear_tier() <= List(definition.GearTiers()).size();
    if (progression == nullptr || gear == nullptr || definition.BaseStats() == nullptr || growth == nullptr ||
        !hasTiers) {
        return std::nullopt;
    }
    return Tables{definition.BaseStats(), growth, gear};
}

float Grown(const Tables& tables, const Gamedata::Unit& definition, const Unit& unit, const Stat& stat) {
    const int64_t rarityIndex = Saturating::Sub<int64_t>(unit.rarity(), 1);
    const Gamedata::StatProgressionTableData& row = *tables.growth;
    const float base = stat.value(*tables.base) +
                       stat.value(OrEmpty(List(definition.RarityProgression()).AtOrDefault(rarityIndex)));
    // Level 1 grows nothing and level 0 takes a level's growth away, as the previews do.
    const float levels = static_cast<float>(Saturating::Cast<uint32_t>(unit.level())) - 1;
    return base + std::floor(base * (levels * (row.BaseMultiplier() * GrowthOf(stat, row))));
}

float FromGear(const Tables& tables, const Gamedata::Unit& definition, const Unit& unit, const Stat& stat) {
    const auto valuesByTier = List(OrEmpty((OrEmpty(tables.gear->Data()).*stat.gearValues)()).Tier());
    const auto tiers = List(definition.GearTiers());
    float sum = 0.0f;
    for (int tier = 0; tier < tiers.size() && std::cmp_less(tier, unit.gear_tier()); ++tier) {
        const auto slots = List(tiers[tier]->Slot());
        // A tier has six slots: rows past them are none that a unit can wear.
        for (int index = 0; index < std::min(slots.size(), GEAR_SLOTS_PER_TIER); ++index) {
            const auto raises = [&](const Stat& any) { return (slots[index]->*any.isRaisedBy)(); };
            const bool isWorn = std::cmp_less(tier + 1, unit.gear_tier()) ||
                                (index < unit.gear_slot_equipped_size() && unit.gear_slot_equipped(index));
            if (isWorn && raises(stat)) {
                sum += List(OrEmpty(valuesByTier.AtOrDefault(tier)).Value())
                           .AtOrDefault(Lists::Count(STATS, raises) - 1);
            }
        }
    }
    return sum;
}

const Gamedata::UnitStats& MeritStats(const Gamedata::Unit& definition, const Unit& unit) {
    const Gamedata::UnitGearTierMeritItem* best = nullptr;
    for (const Gamedata::UnitGearTierMeritItem* item : List(definition.GearTierMeritItems())) {
        if (item->TierGrantedAt() <= unit.gear_tier() &&
            (!best || item->TierGrantedAt() > best->TierGrantedAt())) {
            best = item;
        }
    }
    return OrEmpty(OrEmpty(best).Stats());
}

const Gamedata::ThaumarStoneSubData& StoneOf(const World& world, const Unit& unit) {
    const Gamedata::InventoryItem* item =
        unit.thaumar_stone_id() != 0 ? &world.ItemDef(unit.thaumar_stone_id()) : nullptr;
    return OrEmpty(OrEmpty(item).SubData_as<Gamedata::ThaumarStoneSubData>());
}

float WithStone(float value, float bonus, const Stat& stat) {
    if (bonus <= 0.0f) {
        return value;
    }
    if (IsSame(stat, CRIT_CHANCE)) {
        return value + bonus;
    }
    return value + (stat.isWhole && value > 0.0f ? std::max(value * bonus, 1.0f) : value * bonus);
}

}  // namespace

void WorkOutStats(const World& world, Unit& unit) {
    const Gamedata::Unit& definition = world.UnitDef(unit.definition_id());
    const Gamedata::ThaumarStoneSubData& stone = StoneOf(world, unit);
    const std::optional<Tables> tables = TablesOf(world, definition, unit);
    // The rating weighs the stats before the stone, whose worth is its own power value: the stone screen
    // previews a change of stone as the one value taken away and the other added.
    Unit withoutStone;
    for (const Stat& stat : STATS) {
        if (!tables) {
            stat.set(unit, 0.0f);
            continue;
        }
        const float equipment =
            FromGear(*tables, definition, unit, stat) + stat.value(MeritStats(definition, unit));
        const float value = Grown(*tables, definition, unit, stat) + equipment;
        stat.set(withoutStone, Rounded(value));
        stat.set(unit, Rounded(WithStone(value, (stone.*stat.stoneBonus)(), stat)));
    }
    // Far stats make a far rating, never one that wrapped round to a small number.
    uint64_t power = Saturating::Add<uint64_t>(withoutStone.offense(), withoutStone.defense());
    power = Saturating::Add<uint64_t>(power, withoutStone.health() / HEALTH_PER_POWER);
    for (const uint64_t level : unit.ability_level()) {
        power = Saturating::Add<uint64_t>(power, Saturating::Mul<uint64_t>(level, POWER_PER_ABILITY_LEVEL));
    }
    unit.set_power_rating(Saturating::Add<uint64_t>(power, stone.UnitPowerValue()));
}

}  // namespace Taviolo::Sandbox

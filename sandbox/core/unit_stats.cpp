#include "sandbox/core/unit_stats.h"

#include <cmath>
#include <numeric>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t HEALTH_PER_POWER = 10;
constexpr uint64_t POWER_PER_ABILITY_LEVEL = 20;

/// One stat, across the tables that have a field for it.
struct Stat {
    float (*value)(const Gamedata::UnitStats&);
    bool (Gamedata::UnitGearSlot::*isRaisedBy)() const;
    const Gamedata::GearSlotTableStat* (Gamedata::GearSlotTableData::*gearValues)() const;
    float (Gamedata::ThaumarStoneSubData::*stoneBonus)() const;
    void (*set)(Unit&, float);
    bool isWhole;
};

#define STAT(Name, field)                                                                     \
    Stat {                                                                                    \
        [](const Gamedata::UnitStats& stats) { return static_cast<float>(stats.Name()); },    \
            &Gamedata::UnitGearSlot::Name, &Gamedata::GearSlotTableData::Name,                \
            &Gamedata::ThaumarStoneSubData::Name,                                             \
            [](Unit& unit, float value) { unit.set_##field(decltype(unit.field())(value)); }, \
            std::is_integral_v<decltype(std::declval<Unit>().field())>                        \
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

float Grown(const World& world, const Gamedata::Unit& definition, const Unit& unit, const Stat& stat) {
    const auto rarityIndex = Saturating::Cast<int64_t>(unit.rarity()) - 1;
    const auto& table =
        OrEmpty(List(world.Data().StatProgressionTable())
                    .Find(&Gamedata::StatProgressionTable::Id, definition.StatProgressionTable()));
    const auto& row = OrEmpty(List(table.GrowthAtRarity()).AtClamped(rarityIndex));
    const float base = stat.value(OrEmpty(definition.BaseStats())) +
                       stat.value(OrEmpty(List(definition.RarityProgression()).AtOrDefault(rarityIndex)));
    const float levels = static_cast<float>(std::max<uint64_t>(unit.level(), 1) - 1);
    return base + std::floor(base * (levels * (row.BaseMultiplier() * GrowthOf(stat, row))));
}

float FromGear(const World& world, const Gamedata::Unit& definition, const Unit& unit, const Stat& stat) {
    const auto& table = OrEmpty(
        List(world.Data().GearSlotTable()).Find(&Gamedata::GearSlotTable::Id, definition.GearSlotTable()));
    const auto valuesByTier = List(OrEmpty((OrEmpty(table.Data()).*stat.gearValues)()).Tier());
    const auto tiers = List(definition.GearTiers());
    float sum = 0.0f;
    for (int tier = 0; tier < tiers.size() && std::cmp_less(tier, unit.gear_tier()); ++tier) {
        const auto slots = List(tiers[tier]->Slot());
        for (int index = 0; index < slots.size(); ++index) {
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
    for (const Stat& stat : STATS) {
        const float equipment =
            FromGear(world, definition, unit, stat) + stat.value(MeritStats(definition, unit));
        const float value = Grown(world, definition, unit, stat) + equipment;
        stat.set(unit, std::max(WithStone(value, (stone.*stat.stoneBonus)(), stat), 0.0f));
    }
    const uint64_t abilityLevels = std::reduce(unit.ability_level().begin(), unit.ability_level().end());
    unit.set_power_rating(unit.offense() + unit.defense() + unit.health() / HEALTH_PER_POWER +
                          abilityLevels * POWER_PER_ABILITY_LEVEL + stone.UnitPowerValue());
}

}  // namespace Taviolo::Sandbox

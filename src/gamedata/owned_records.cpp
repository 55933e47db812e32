/*
 * Joins unit and spell records with the definitions that their ids name in the game data. The
 * controller is resolved from the default container on each lookup, so it must be available there
 * first. The gear functions go through `Definition` and so throw for an unknown id, while
 * `BindPartialFields` only tells whether the definition exists. Ability levels and telemetry are
 * read without looking up the record's definition.
 */
#include "gamedata/owned_records.h"

#include <utility>

#include "engine/di/container.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Serverproto {

namespace {

using Engine::Require;
using Gamedata::List;
using TelemetryData = Engine::OrderedMap<std::string, Engine::Any>;

Engine::Ref<Taviolo::GamedataDomainController> GamedataDc() {
    return Require(Engine::Container::Default()).Resolve<Taviolo::GamedataDomainController>();
}

template <class Record>
TelemetryData CardTelemetry(const Record& record, std::string_view category) {
    TelemetryData data;
    data["ITEM"] = record.definition_id();
    data["ITEM_CATEGORY"] = category;
    data["ITEM_POWER"] = record.power_rating();
    data["ITEM_LEVEL"] = record.level();
    return data;
}

}  // namespace

const Gamedata::Unit* Definition(const Unit& unit) {
    return &Require(GamedataDc()->GetUnitDefinition(unit.definition_id()));
}

const Gamedata::Spell* Definition(const Spell& spell) {
    return &Require(GamedataDc()->GetSpellDefinition(spell.definition_id()));
}

bool BindPartialFields(const Unit& unit) {
    return GamedataDc()->GetUnitDefinition(unit.definition_id()) != nullptr;
}

bool BindPartialFields(const Spell& spell) {
    return GamedataDc()->GetSpellDefinition(spell.definition_id()) != nullptr;
}

bool CanTierUpGear(const Unit& unit) {
    // With 5 tiers in the definition, a unit at tier 4 can go up and one at tier 5 cannot. A
    // record that lists no slots passes the first test, since `all_of` holds for an empty range.
    return std::ranges::all_of(unit.gear_slot_equipped(), std::identity{}) &&
           std::cmp_less(unit.gear_tier(), List(Definition(unit)->GearTiers()).size());
}

MeritItem GetCurrentGearTierMeritItem(const Unit& unit) {
    const Gamedata::UnitGearTierMeritItem* latest = nullptr;
    const Gamedata::UnitGearTierMeritItem* next = nullptr;
    // One pass finds both candidates, so the items may come in any order. With items granted at
    // tiers 8, 2 and 5, a unit at tier 6 gets the one of tier 5, unlocked; a unit at tier 1 gets
    // the one of tier 2, still locked.
    for (const auto* item : List(Definition(unit)->GearTierMeritItems())) {
        const uint32_t tier = item->TierGrantedAt();
        if (tier > unit.gear_tier()) {
            next = next == nullptr || tier < next->TierGrantedAt() ? item : next;
        } else {
            latest = latest == nullptr || tier > latest->TierGrantedAt() ? item : latest;
        }
    }
    return latest != nullptr ? MeritItem{latest, true} : MeritItem{next, false};
}

uint64_t GetAbilityLevel(const Unit& unit, const Gamedata::UnitAbility* ability) {
    // The ability's id doubles as the index into the record's levels.
    if (ability == nullptr || !Engine::IsValidIndex(unit.ability_level(), ability->Id())) {
        return 0;
    }
    const uint64_t level = unit.ability_level(ability->Id());
    const uint64_t levelCount = List(ability->Levels()).size();
    // Levels count from 1, so the number of levels is also the highest one: level 12 of an ability
    // with 10 reads as 10.
    if (level > levelCount) {
        Tessark::Log::Error(LogCategory::Player,
                            "Unit [{0}] has out of range ability level [{1}] for ability id [{2}]",
                            unit.definition_id(), level, ability->Id());
        return levelCount;
    }
    return level;
}

TelemetryData ToTelemetryData(const Unit& unit) {
    TelemetryData data = CardTelemetry(unit, "Character");
    data["CHAR_STARS"] = unit.rarity();
    data["CHAR_TIER"] = unit.gear_tier();
    data["CHAR_TPIECES"] = static_cast<int32_t>(std::ranges::count(unit.gear_slot_equipped(), true));
    data["THAUMAR_STONE"] = unit.thaumar_stone_id();
    for (int index = 0; index < unit.ability_level_size(); ++index) {
        // Names count from 1: index 0 is written as CHAR_A1_LVL.
        data[Engine::Format("CHAR_A{0}_LVL", index + 1)] = unit.ability_level(index);
    }
    return data;
}

TelemetryData ToTelemetryData(const Spell& spell) {
    return CardTelemetry(spell, "Spell");
}

}  // namespace Serverproto

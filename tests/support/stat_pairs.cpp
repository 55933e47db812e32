/*
 * Works out the same unit numbers by two routes and returns one line of text for each mismatch, so
 * an empty result means that the routes agree. UnitStatStates lists the states to try.
 * DisagreeingStats has the sandbox fill a record for each state and sets it against the
 * calculator's preview, while DisagreeingAbilityNumbers takes two of those states at most, builds
 * a battle's bootstrap from the record and sets its balance variables against the caller's
 * description. The order of the states matters, since the ability comparison picks the first and
 * the last stoneless ones.
 */
#include "support/stat_pairs.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/saturating.h"
#include "gamedata/gamedata_domain_controller.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/unit_stats.h"
#include "units/model/unit_stat_calculator.h"

namespace Taviolo {
namespace {

using Stat = UnitStatCalculator::StatType;

// The second entry, 7, is also the level of the first state built for each stone, so reordering
// the list changes those states.
constexpr uint64_t PLAYED_LEVELS[] = {2, 7, 45};
// An absolute margin for held values up to 1, and a share of the held value above that.
constexpr double SHOWN_PRECISION = 1e-4;

}  // namespace

bool IsWholeStat(Stat stat) {
    return stat == Stat::Offense || stat == Stat::Defense || stat == Stat::Health || stat == Stat::Recovery ||
           stat == Stat::Speed;
}

double HeldStat(const serverproto::Unit& unit, Stat stat) {
    switch (stat) {
        case Stat::Offense:
            return static_cast<double>(unit.offense());
        case Stat::Defense:
            return static_cast<double>(unit.defense());
        case Stat::Health:
            return static_cast<double>(unit.health());
        case Stat::Recovery:
            return static_cast<double>(unit.recovery());
        case Stat::Speed:
            return static_cast<double>(unit.speed());
        case Stat::CritChance:
            return unit.crit_chance();
        case Stat::CritPower:
            return unit.crit_power();
        case Stat::Potency:
            return unit.potency();
        case Stat::Tenacity:
            return unit.tenacity();
        case Stat::Accuracy:
            return unit.accuracy();
        case Stat::Evasion:
            return unit.evasion();
        case Stat::AttackSpeed_Deprecated:
            // The loop in DisagreeingStats reaches this stat too, so a preview further from zero
            // than Agree's margin is reported.
            return 0;
    }
    return 0;
}

namespace {

/// What a screen shows of a previewed stat.
double Shown(float previewed, Stat stat) {
    // A whole stat previewed at 97.9 is compared as 97, while a crit chance of 0.129 keeps its
    // fraction.
    return IsWholeStat(stat) ? static_cast<double>(Engine::Saturating::Truncate<int64_t>(previewed))
                             : previewed;
}

// The margin follows the held value: 0.0001 at a held 0.5, about 2 at a held 20000. A NaN on
// either side fails the last comparison and so counts as a disagreement.
bool Agree(double shown, double held) {
    // Infinities have to match exactly, sign included: the difference of two equal ones is NaN,
    // which would fail the margin test, and an infinite held value would widen the margin until
    // any finite number passed.
    if (std::isinf(shown) || std::isinf(held)) {
        return shown == held;
    }
    return std::abs(shown - held) <= SHOWN_PRECISION * std::max(1.0, std::abs(held));
}

std::string StatName(Stat stat) {
    // Indexed by the enum's numeric value, so the order here has to follow StatType, with the
    // deprecated attack speed keeping its place.
    constexpr const char* NAMES[] = {"Offense",    "Defense",   "Health",      "Recovery",
                                     "CritChance", "CritPower", "AttackSpeed", "Speed",
                                     "Potency",    "Tenacity",  "Accuracy",    "Evasion"};
    return NAMES[static_cast<int>(stat)];
}

std::string NameOf(uint64_t unitId, const UnitStatState& state) {
    return "unit " + std::to_string(unitId) + " level " + std::to_string(state.Level) + " rarity " +
           std::to_string(state.Rarity) + " tier " + std::to_string(state.GearTier) + " stone " +
           std::to_string(state.StoneId);
}

}  // namespace

// Tries each rarity with six levels and each tier from 0 on, then adds two states for each entry
// of the stone list. With 2 rarities, 3 tiers and one stone that is 2 * 6 * 4 + 2 * 2 = 52 states.
// The result is never empty, because the stone list starts with 0.
std::vector<UnitStatState> UnitStatStates(const Sandbox::World& world, uint64_t unitId) {
    const Gamedata::Unit& definition = world.UnitDef(unitId);
    std::vector<uint64_t> levels{1};
    levels.insert(levels.end(), std::begin(PLAYED_LEVELS), std::end(PLAYED_LEVELS));
    levels.push_back(std::numeric_limits<uint32_t>::max());
    // Widened before the addition so that the sum does not wrap: it is 4294967297, which a cut to
    // 32 bits would turn into 1, an ordinary level.
    levels.push_back(uint64_t{std::numeric_limits<uint32_t>::max()} + 2);
    // Zero stands for no stone. It goes through the stone loop as well, which puts a stoneless
    // state at the highest level, rarity and tier after all those of the nested loops.
    std::vector<uint64_t> stones{0};
    for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
        if (item->SubData_as<Gamedata::ThaumarStoneSubData>() != nullptr) {
            stones.push_back(item->Id());
        }
    }
    const auto& growth =
        OrEmpty(List(world.Data().StatProgressionTable())
                    .Find(&Gamedata::StatProgressionTable::Id, definition.StatProgressionTable()));
    const uint64_t rarities = List(growth.GrowthAtRarity()).size();
    const uint64_t tiers = List(definition.GearTiers()).size();
    std::vector<UnitStatState> states;
    // Without growth rows this loop makes no pass, and only the states of the stone loop remain.
    for (uint64_t rarity = 1; rarity <= rarities; ++rarity) {
        for (const uint64_t level : levels) {
            for (uint64_t tier = 0; tier <= tiers; ++tier) {
                states.push_back({level, rarity, tier, 0});
            }
        }
    }
    // Each stone on the unit as it is most often met, and at its last rarity, tier and level.
    for (const uint64_t stone : stones) {
        states.push_back({PLAYED_LEVELS[1], 1, std::min<uint64_t>(tiers, 1), stone});
        // At least rarity 1, even when the growth table has no rows.
        states.push_back(
            {std::numeric_limits<uint32_t>::max(), std::max<uint64_t>(rarities, 1), tiers, stone});
    }
    return states;
}

std::vector<std::string> DisagreeingStats(const Sandbox::World& world,
                                          const GamedataDomainController& gamedata,
                                          const UnitStatCalculator& calculator) {
    std::vector<std::string> findings;
    for (const Gamedata::Unit* definition : List(world.Data().Unit())) {
        for (const UnitStatState& state : UnitStatStates(world, definition->Id())) {
            serverproto::Unit unit;
            unit.set_definition_id(definition->Id());
            unit.set_level(state.Level);
            unit.set_rarity(state.Rarity);
            unit.set_gear_tier(state.GearTier);
            unit.set_thaumar_stone_id(state.StoneId);
            // Slots 0, 2, 4 and so on are equipped and the others are not, so both cases enter the
            // sums.
            for (int slot = 0; slot < UnitStatCalculator::NUMBER_OF_GEAR_SLOTS; ++slot) {
                unit.add_gear_slot_equipped(slot % 2 == 0);
            }
            // Has to follow the setters above, since the stats and the rating are derived from
            // those fields. The calculator is then given this same finished record.
            Sandbox::WorkOutStats(world, unit);
            const Gamedata::InventoryItem* stone = gamedata.GetInventoryItem(state.StoneId, false);
            if (stone != nullptr) {
                // The stone screen previews the rating with a stone as the rating without one and the
                // stone's power value.
                serverproto::Unit bare = unit;
                // The copy keeps level, rarity, tier and equipped slots, so the stone is the one
                // input that differs; its rating has to be worked out again before it is read.
                bare.set_thaumar_stone_id(0);
                Sandbox::WorkOutStats(world, bare);
                const auto* stoneData = stone->SubData_as<Gamedata::ThaumarStoneSubData>();
                const uint64_t previewed = Engine::Saturating::Add<uint64_t>(
                    bare.power_rating(), stoneData != nullptr ? stoneData->UnitPowerValue() : 0);
                // Ratings are compared exactly, without the margin that the stats get.
                if (previewed != unit.power_rating()) {
                    findings.push_back(NameOf(definition->Id(), state) + ", power: previewed " +
                                       std::to_string(previewed) + ", held " +
                                       std::to_string(unit.power_rating()));
                }
            }
            // Counts through the enum's values, which relies on them running without gaps from 0
            // to Evasion.
            for (int each = 0; each <= static_cast<int>(Stat::Evasion); ++each) {
                const auto stat = static_cast<Stat>(each);
                const double held = HeldStat(unit, stat);
                const double shown = Shown(calculator.CalculateUnitStat(unit, stone, stat), stat);
                // A negative held stat is a finding even when the preview matches it, as with -5
                // on both sides.
                if (!Agree(shown, held) || std::isnan(held) || held < 0) {
                    findings.push_back(NameOf(definition->Id(), state) + ", " + StatName(stat) +
                                       ": previewed " + fmt::format("{}", shown) + ", held " +
                                       fmt::format("{}", held));
                }
            }
        }
    }
    return findings;
}

// Sets the ability level in a fresh record, has the sandbox work out its stats, and reads the
// balance variables back from the bootstrap that a battle with this one fighter would get. The
// description is asked for its numbers with the same record.
std::vector<std::string> DisagreeingAbilityNumbers(const Sandbox::World& world,
                                                   const DescribedNumbers& described) {
    std::vector<std::string> findings;
    for (const Gamedata::Unit* definition : List(world.Data().Unit())) {
        const auto abilities = List(definition->Abilities());
        // The record holds a level for each ability id; ids past a few dozen are damaged data, whose levels
        // the record does not hold.
        int64_t abilitySlots = 0;
        uint64_t mostLevels = 0;
        for (const Gamedata::UnitAbility* ability : abilities) {
            // Levels are indexed by ability id, not by position: ids 1, 2 and 5 need six entries,
            // 0 to 5.
            abilitySlots = std::max<int64_t>(abilitySlots, int64_t{ability->Id()} + 1);
            mostLevels = std::max<uint64_t>(mostLevels, List(ability->Levels()).size());
        }
        const std::vector<UnitStatState> all = UnitStatStates(world, definition->Id());
        // The first state and the last without a stone: the stats at their least and at their most.
        std::vector<UnitStatState> states;
        for (const UnitStatState& state : all) {
            if (state.StoneId == 0 && state.Level <= std::numeric_limits<uint32_t>::max()) {
                states.push_back(state);
            }
        }
        if (states.size() > 2) {
            // The front is normally level 1, rarity 1, tier 0; the back is the highest state that
            // the stone loop of UnitStatStates adds for stone 0.
            states = {states.front(), states.back()};
        }
        for (const UnitStatState& state : states) {
            // With at most 3 levels this runs from 0 to 4. An ability with fewer levels than the
            // longest is tried further past its own end.
            for (uint64_t abilityLevel = 0; abilityLevel <= mostLevels + 1; ++abilityLevel) {
                serverproto::Unit unit;
                unit.set_definition_id(definition->Id());
                unit.set_level(state.Level);
                unit.set_rarity(state.Rarity);
                unit.set_gear_tier(state.GearTier);
                // The list starts empty, so the resize gives each entry the same level.
                unit.mutable_ability_level()->Resize(static_cast<int>(std::min<int64_t>(abilitySlots, 64)),
                                                     abilityLevel);
                Sandbox::WorkOutStats(world, unit);
                Sandbox::BattlePlan plan{.Own = {.Fighters = {{unit}}}, .Waves = {{}}};
                const serverproto::BattleLib_Bootstrap bootstrap = Sandbox::MakeBootstrap(world, plan);
                // Points into the bootstrap above, which has to outlive it.
                const serverproto::BattleLib_Bootstrap::Unit* told = nullptr;
                for (const auto& player : bootstrap.players()) {
                    for (const auto& squad : player.squads()) {
                        for (const auto& each : squad.units()) {
                            told = each.definition_id() == definition->Id() ? &each : told;
                        }
                    }
                }
                // Nothing can be compared without the unit, so this is reported for each ability
                // level tried and the loop moves on.
                if (told == nullptr) {
                    findings.push_back(NameOf(definition->Id(), state) + ": the battle has no such unit");
                    continue;
                }
                for (const Gamedata::UnitAbility* ability : abilities) {
                    const auto* toldAbility = Lists::FindOrNull(told->abilities(), [&](const auto& each) {
                        // The two ids may differ in signedness; this compares their values without
                        // converting one to the other's type.
                        return std::cmp_equal(each.id(), ability->Id());
                    });
                    const std::vector<float> shown = described(unit, *ability);
                    const int count = toldAbility != nullptr ? toldAbility->balance_vars_size() : 0;
                    // Runs to the longer of the two lists and reads a missing number as 0.
                    // Described 150 and 20 against a told 150 gives a finding at index 1, while a
                    // surplus 0 passes. An ability absent from the battle is treated as having no
                    // numbers.
                    for (int index = 0; index < std::max(count, static_cast<int>(shown.size())); ++index) {
                        const double toldValue = index < count ? toldAbility->balance_vars(index) : 0.0;
                        const double shownValue = IsValidIndex(shown, index) ? shown[index] : 0.0;
                        if (!Agree(shownValue, toldValue)) {
                            findings.push_back(
                                NameOf(definition->Id(), state) + ", ability " +
                                std::to_string(ability->Id()) + " at level " + std::to_string(abilityLevel) +
                                ", number " + std::to_string(index) + ": described " +
                                fmt::format("{}", shownValue) + ", told " + fmt::format("{}", toldValue));
                        }
                    }
                }
            }
        }
    }
    return findings;
}

}  // namespace Taviolo

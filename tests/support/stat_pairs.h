#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sandbox/core/world.h"
#include "units/model/unit_stat_calculator.h"

namespace Taviolo {

class GamedataDomainController;

/// Whether a screen shows the stat as a whole number (Offense, Defense, Health, Recovery, Speed).
bool IsWholeStat(UnitStatCalculator::StatType stat);
/// The stat as the record holds it; 0 for the deprecated attack speed, which no screen shows.
double HeldStat(const serverproto::Unit& unit, UnitStatCalculator::StatType stat);

/// One state of a unit in which its stats are worked out both ways.
struct UnitStatState {
    uint64_t Level = 1;
    uint64_t Rarity = 1;
    uint64_t GearTier = 0;
    uint64_t StoneId = 0;
};

/// The states worth working a unit's stats out in, from its own definition in `world`'s game data: every
/// rarity that its growth table has a row for; levels 1, a few of play, the last that a preview's 32 bits
/// hold and one past them; every gear tier from none to the last; no stone and each stone of the data.
std::vector<UnitStatState> UnitStatStates(const Sandbox::World& world, uint64_t unitId);

/// The stats of every unit of `world`'s game data over `UnitStatStates`, as the sandbox sets them in a record
/// and as `calculator` previews them for that record (a whole stat cut to a whole number, as the training and
/// stone screens show it; any other to four decimals), with half the slots of the current tier equipped, and
/// the power rating with a stone as the stone screen previews it (the rating without one and the stone's
/// power value). A finding is a stat on which the two disagree, or a stat that the sandbox holds below zero:
/// "unit 1001 level 0 rarity 1 tier 2 stone 0, Offense: previewed 97, held 100".
/// `gamedata` and `calculator` read the same game data as `world`.
std::vector<std::string> DisagreeingStats(const Sandbox::World& world,
                                          const GamedataDomainController& gamedata,
                                          const UnitStatCalculator& calculator);

/// The numbers that the description of `ability` shows for `unit`, the player's own record, in the order of
/// the ability's balance variables.
using DescribedNumbers =
    std::function<std::vector<float>(const serverproto::Unit& unit, const Gamedata::UnitAbility& ability)>;

/// The numbers of every ability of every unit of `world`'s game data, as a battle's set-up tells them to the
/// battle and its tooltips and as `described` shows them on the unit's screens, for the unit at the first and
/// the last of its `UnitStatStates` without a stone, at each of its abilities' levels from none to one past
/// the last. A finding is a number on which the two disagree: "unit 1001 level 7 rarity 1 tier 0 stone 0,
/// ability 1 at level 2, number 0: described 165, told 150".
std::vector<std::string> DisagreeingAbilityNumbers(const Sandbox::World& world,
                                                   const DescribedNumbers& described);

}  // namespace Taviolo

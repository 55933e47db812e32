#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/model/battle_records.h"

namespace Taviolo {

/// What a faulty or hostile battle engine may write in the numbers of a result that still parses.
enum class FarValue {
    NotANumber,
    Infinity,
    MinusInfinity,
    /// Of a float or a signed field, a large count below zero; of an unsigned one, what a negative number
    /// written to it reads as.
    BelowZero,
    /// The largest number that the field holds.
    Largest,
};

std::string NameOf(FarValue value);
const std::vector<FarValue>& AllFarValues();

/// What the far records name of the battle, so that they reach what they change rather than being dropped as
/// naming nothing.
struct FarRecordsTarget {
    /// Every field that names a unit names this one.
    uint32_t UnitId = 0;
    /// Every field that names a player names this one.
    uint32_t PlayerId = 0;
    /// Every visual, this one.
    uint64_t VisualId = 0;
    /// Replayed then.
    float ClockS = 0.0f;
};

/// A result with one record of every kind that the stage and the HUD replay while the battle goes on, each of
/// its numbers, and those of the records within it, at `value`: every float and every count, time, duration,
/// share and index. Only what names the unit, the player or the visual of `target` is left naming them. Left
/// out are the records that steer the course of the battle rather than show it (spawns, deaths, flights,
/// encounters, its end, cinematics, hints and offers), which a test of its own plays.
BattleUpdate FarRecords(FarValue value, const FarRecordsTarget& target);
/// The names of the records that `FarRecords` fills, as the result's fields are named.
std::vector<std::string> FarRecordNames();
/// Only the record of that name, filled as `FarRecords` fills it.
BattleUpdate FarRecord(FarValue value, const FarRecordsTarget& target, std::string_view name);

}  // namespace Taviolo

#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/model/battle_records.h"

namespace Taviolo {

class BattleUnit;

/// An engine's ids travel in 32 bits, and the stage holds them in a byte. These records name a unit by an id
/// of the test's choice: one that no byte holds but whose low byte is a unit's on the stage must leave that
/// unit as it was, for it names no unit at all.
struct UnitNamingRecord {
    std::string Kind;
    /// Adds the record, naming the unit by `unitId`, to the result. A record that plays a visual plays that
    /// one.
    std::function<void(BattleUpdate& result, uint32_t unitId, uint64_t visualId)> Add;
};

/// Every kind of result record that names a unit, each with values that would change what the unit shows.
const std::vector<UnitNamingRecord>& UnitNamingRecords();

/// The id beyond a byte that a truncation would read as the unit's own.
constexpr uint32_t AliasOf(uint8_t unitId) {
    return unitId + 0x100u;
}

/// What a player sees of a unit, to tell that a result left it alone.
struct UnitLook {
    bool IsAlive = false;
    bool IsShown = false;
    float X = 0.0f;
    float Z = 0.0f;
    size_t EffectCount = 0;
    const BattleUnit* AutoAttackTarget = nullptr;
    bool IsCasting = false;

    static UnitLook Of(const BattleUnit& unit);
    bool operator==(const UnitLook&) const = default;
    friend void PrintTo(const UnitLook& look, std::ostream* out);
};

}  // namespace Taviolo

#pragma once

// What the protocol's unit and spell records can tell with the help of the game data. A record is not bound
// to its definition: that is looked up by id, in the default container's `GamedataDomainController`.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/any.h"
#include "engine/core/ordered_map.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Serverproto {

/// The model of a unit whose skin and definition name none.
inline constexpr std::string_view FALLBACK_TEMPLATE = "unit_fallback/fallback_unit";

/// Never null: an id that the game data lacks is logged and throws.
const Gamedata::Unit* Definition(const Unit& unit);
const Gamedata::Spell* Definition(const Spell& spell);

/// For a record that has just arrived: logs an id that the game data lacks, and tells whether it has it.
bool BindPartialFields(const Unit& unit);
bool BindPartialFields(const Spell& spell);

/// True when every slot is equipped and there is a higher tier.
bool CanTierUpGear(const Unit& unit);

struct MeritItem {
    /// Null for a unit that has no merit items.
    const Gamedata::UnitGearTierMeritItem* Item = nullptr;
    bool IsUnlocked = false;
};

/// The latest merit item that the unit's gear tier has earned, or else the first one to come.
MeritItem GetCurrentGearTierMeritItem(const Unit& unit);

/// 0 for no ability, and for one that the record has no level for. A level above the ability's last is logged
/// and read as the last.
uint64_t GetAbilityLevel(const Unit& unit, const Gamedata::UnitAbility* ability);

/// The record's fields in analytics events.
Engine::OrderedMap<std::string, Engine::Any> ToTelemetryData(const Unit& unit);
Engine::OrderedMap<std::string, Engine::Any> ToTelemetryData(const Spell& spell);

}  // namespace Serverproto

#pragma once

#include <string_view>

#include "gamedata/tables.h"

/// The keys of texts that are picked by a value. Each gives the empty key outside its range.
namespace Taviolo::LocalizationKeys {

std::string_view GetUnitAbilityType(Gamedata::UnitAbilityType type);

}  // namespace Taviolo::LocalizationKeys

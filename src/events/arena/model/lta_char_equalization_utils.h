#pragma once

#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// Whether a unit is strong enough for an arena to raise it to the arena's common stats.
namespace LtaCharEqualizationUtils {

/// The unit must reach the criteria's stone position, ability levels, level, rarity and gear tier.
bool GetDoesUnitMeetCriteria(const GamedataDomainController& gamedataDc,
                             const Serverproto::CharacterEqualization& criteria,
                             const Serverproto::Unit& unit);

}  // namespace LtaCharEqualizationUtils

}  // namespace Taviolo

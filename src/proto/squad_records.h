#pragma once

#include "engine/core/message.h"
#include "proto/serverproto.h"

namespace Serverproto {

/// The row of the unit's gear tier in its definition's list of tiers; -1 for a unit of tier 0, and a row past
/// every list for a tier past an int's range.
int GearTierDataIndex(const Unit& unit);

/// The record of a unit in a battle's set-up: who it is and how far it has come, without stats, gear slots
/// or ability levels.
Engine::Message<Unit> FromBattleUnit(const BattleLib_Bootstrap::Unit& battleUnit);

/// The record of a spell in a battle's set-up. Its level is that of its ability, and 0 when it has none.
Engine::Message<Spell> FromBattleSpell(const BattleLib_Bootstrap::Spell& battleSpell);

}  // namespace Serverproto

#pragma once

namespace Taviolo {

/// Who controls a battle unit, as the local player sees it.
enum class BattleUnitOwnership { Self, Ally, Enemy };

}  // namespace Taviolo

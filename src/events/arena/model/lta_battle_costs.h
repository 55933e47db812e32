#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// What the units of an arena squad cost before they can fight: which are ready, which rest and can be
/// refreshed, which rest with no refresh left, and the stamina or gems that their refreshes take. The slots
/// are given in order by their unit definition ids, 0 for an empty one.
namespace LtaBattleCosts {

using UnitIds = std::vector<uint64_t>;
using UnitCosts = std::map<uint64_t, uint64_t>;

struct Readiness {
    UnitIds ReadyUnitIds;
    UnitIds CooldownUnitIds;
    UnitIds NoRefreshUnitIds;
};

struct UnitPrices {
    UnitCosts StaminaCosts;
    UnitCosts GemCosts;
};

struct BattleTotals {
    uint32_t TotalGemCost = 0;
    uint64_t TotalStaminaCost = 0;
};

/// Whether the unit rests now: it has a cooldown end still to come.
bool IsOnCooldown(const EventDomainController& eventDc, uint64_t arenaId, uint64_t unitId);

/// When the first rest of the squad's units that still runs ends: the unit is ready then, and what the squad
/// costs changes with it. None while no unit of the squad rests.
std::optional<DateTime> NextRestEnd(const EventDomainController& eventDc,
                                    const Serverproto::LimitedTimeArena& arena, const UnitIds& slotUnitIds);

/// An empty slot counts as ready.
Readiness GetReadyAndCooldownAndNoRefreshUnitsIds(const EventDomainController& eventDc,
                                                  const Serverproto::LimitedTimeArena& arena,
                                                  const UnitIds& slotUnitIds);

/// The prices of the next refresh of each resting unit that can be refreshed. Each unit's gem price is
/// weighed against the whole stamina balance on its own.
UnitPrices GetCostForEachUnit(const EventDomainController& eventDc, const PlayerDomainController& playerDc,
                              const GamedataDomainController& gamedataDc,
                              const Serverproto::LimitedTimeArena& arena, const UnitIds& slotUnitIds);

/// The stamina that the battle takes to refresh the squad's resting units; a paid refresh still unused
/// costs nothing more.
uint64_t GetTotalStaminaCostForBattle(const EventDomainController& eventDc,
                                      const Serverproto::LimitedTimeArena& arena, const UnitIds& slotUnitIds);

/// With the gems that buy what the balance lacks of that stamina.
BattleTotals GetAllTotalCostsForBattle(const EventDomainController& eventDc,
                                       const PlayerDomainController& playerDc,
                                       const GamedataDomainController& gamedataDc,
                                       const Serverproto::LimitedTimeArena& arena,
                                       const UnitIds& slotUnitIds);

/// The item that gems are counted in; 0 when the game data names none.
uint64_t GemItemId(const GamedataDomainController& gamedataDc);

}  // namespace LtaBattleCosts

}  // namespace Taviolo
